#include "mail/pdf/pdf_merge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "mail/pdf/attachment_pass_context.h"
#include "mail/pdf/stdio_file.h"

namespace mail {
namespace {

uint32_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    return static_cast<uint32_t>(elapsed.count());
}

std::string JoinFailure(const std::exception& failure) {
    return std::string("Joining the rendered blocks into one PDF failed: ") + failure.what();
}

}  // namespace

struct PdfMergeSession::State {
    AttachmentPassCounters counters;
    QPDF combined;
    std::optional<AttachmentPassContext> context;
    // The copied pages read their stream data from the part files while the combined file is
    // written, so every part stays open until then.
    std::vector<std::unique_ptr<QPDF>> partDocuments;
    uint32_t elapsedMs = 0;
    bool ok = true;
    // The error of the failed step.
    std::string error;
    // Set when the session stopped at a part that cannot be opened or an output that cannot be
    // created: the merge then counts as not having run.
    bool stoppedEarly = false;

    bool Fail(std::string text, std::string& out) {
        ok = false;
        error = std::move(text);
        out = error;
        return false;
    }
};

PdfMergeSession::PdfMergeSession(const LinkContext* linkContext, AttachmentMode attachmentMode,
                                 const LostMessageSet* lostSet)
    : state_(std::make_unique<State>()) {
    const auto start = std::chrono::steady_clock::now();
    try {
        state_->combined.emptyPDF();
        if (linkContext != nullptr && !linkContext->entries.empty()) {
            state_->context.emplace(state_->combined, *linkContext, attachmentMode,
                                    state_->counters, lostSet);
        }
    } catch (const std::exception& failure) {
        state_->ok = false;
        state_->error = JoinFailure(failure);
    }
    state_->elapsedMs += MillisecondsSince(start);
}

PdfMergeSession::~PdfMergeSession() = default;

bool PdfMergeSession::AddPart(const std::filesystem::path& part, std::string& error) {
    State& s = *state_;
    if (!s.ok) {
        error = s.error;
        return false;
    }
    StdioFile partFile = OpenStdioFile(part, "rb");
    if (!partFile) {
        s.stoppedEarly = true;
        return s.Fail("Cannot open a rendered PDF part.", error);
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        auto partDocument = std::make_unique<QPDF>();
        partDocument->processFile(part.c_str(), partFile.release(), true);
        QPDFPageDocumentHelper combinedPages(s.combined);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*partDocument).getAllPages()) {
            combinedPages.addPage(page, false);
            if (s.context) s.context->ProcessPageLinks(s.combined.getAllPages().back());
        }
        s.partDocuments.push_back(std::move(partDocument));
    } catch (const std::exception& failure) {
        s.Fail(JoinFailure(failure), error);
    }
    s.elapsedMs += MillisecondsSince(start);
    return s.ok;
}

bool PdfMergeSession::EmbedFilesOfMessagesBefore(int32_t messageNumber, std::string& error) {
    State& s = *state_;
    if (!s.ok) {
        error = s.error;
        return false;
    }
    if (!s.context) return true;
    const auto start = std::chrono::steady_clock::now();
    try {
        s.context->EmbedFilesOfMessagesBefore(messageNumber);
    } catch (const std::exception& failure) {
        s.Fail(JoinFailure(failure), error);
    }
    s.elapsedMs += MillisecondsSince(start);
    return s.ok;
}

bool PdfMergeSession::Write(const std::filesystem::path& output, std::string& error) {
    State& s = *state_;
    if (!s.ok) {
        error = s.error;
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        if (s.context) s.context->FinishEmbeddedFiles();
        StdioFile outputFile = OpenStdioFile(output, "wb");
        if (!outputFile) {
            s.stoppedEarly = true;
            s.Fail("Cannot create the combined PDF.", error);
        } else {
            QPDFWriter writer(s.combined);
            writer.setOutputFile(output.c_str(), outputFile.release(), true);
            if (s.counters.embedded_files > 0) writer.setObjectStreamMode(qpdf_o_generate);
            writer.write();
        }
    } catch (const std::exception& failure) {
        s.Fail(JoinFailure(failure), error);
    }
    s.elapsedMs += MillisecondsSince(start);
    return s.ok;
}

size_t PdfMergeSession::partCount() const { return state_->partDocuments.size(); }

const AttachmentPassCounters& PdfMergeSession::counters() const { return state_->counters; }

uint32_t PdfMergeSession::elapsedMs() const { return state_->stoppedEarly ? 0 : state_->elapsedMs; }

bool PdfMergeSession::ok() const { return state_->ok; }

bool MergePdfParts(const std::vector<std::filesystem::path>& parts,
                   const std::filesystem::path& output, const LinkContext* linkContext,
                   AttachmentMode attachmentMode, const LostMessageSet* lostSet,
                   AttachmentPassCounters* counters, uint32_t& elapsedMs, std::string& error) {
    elapsedMs = 0;
    AttachmentPassCounters localCounters;
    AttachmentPassCounters& count = counters != nullptr ? *counters : localCounters;
    count = AttachmentPassCounters{};
    if (parts.empty()) {
        error = "No PDF parts to merge.";
        return false;
    }
    PdfMergeSession session(linkContext, attachmentMode, lostSet);
    bool ok = true;
    for (const std::filesystem::path& part : parts) {
        if (!session.AddPart(part, error)) {
            ok = false;
            break;
        }
    }
    ok = ok && session.Write(output, error);
    count = session.counters();
    elapsedMs = session.elapsedMs();
    return ok;
}

}  // namespace mail
