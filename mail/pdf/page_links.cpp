#include "mail/pdf/page_links.h"

#include <algorithm>

namespace mail {

std::string LinkUri(QPDFObjectHandle annotation) {
    if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Link")) {
        return {};
    }
    QPDFObjectHandle action = annotation.getKey("/A");
    if (!action.isDictionary() || !action.getKey("/S").isNameAndEquals("/URI")) return {};
    QPDFObjectHandle uri = action.getKey("/URI");
    if (!uri.isString()) return {};
    return uri.getStringValue();
}

bool ConvertLinkToFileAttachment(QPDF& pdf, QPDFObjectHandle annotation, QPDFObjectHandle fileSpec,
                                 const std::string& displayName) {
    QPDFObjectHandle rect = annotation.getKey("/Rect");
    if (!rect.isArray() || rect.getArrayNItems() != 4) return false;
    double corners[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle value = rect.getArrayItem(i);
        if (!value.isNumber()) return false;
        corners[i] = value.getNumericValue();
    }
    const double llx = std::min(corners[0], corners[2]);
    const double urx = std::max(corners[0], corners[2]);
    const double lly = std::min(corners[1], corners[3]);
    const double ury = std::max(corners[1], corners[3]);

    // An empty form: viewers draw nothing over the row that the renderer drew.
    QPDFObjectHandle appearance = pdf.newStream(std::string());
    QPDFObjectHandle form = appearance.getDict();
    form.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    form.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    form.replaceKey("/BBox", QPDFObjectHandle::newArray(
                                 QPDFObjectHandle::Rectangle(0, 0, urx - llx, ury - lly)));
    QPDFObjectHandle appearances = QPDFObjectHandle::newDictionary();
    appearances.replaceKey("/N", appearance);

    for (const char* key : {"/A", "/Dest", "/H", "/PA", "/QuadPoints"}) {
        annotation.removeKey(key);
    }
    annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/FileAttachment"));
    annotation.replaceKey(
        "/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(llx, lly, urx, ury)));
    annotation.replaceKey("/FS", fileSpec);
    annotation.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(displayName));
    annotation.replaceKey("/Name", QPDFObjectHandle::newName("/Paperclip"));
    annotation.replaceKey("/F", QPDFObjectHandle::newInteger(4));
    annotation.replaceKey("/AP", appearances);
    return true;
}

bool PointLinkToSavedFile(QPDFObjectHandle annotation, const AttachmentLinkEntry& entry) {
    if (entry.link.empty() || !annotation.isDictionary()) return false;
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
    action.replaceKey("/URI", QPDFObjectHandle::newString(entry.link));
    annotation.replaceKey("/A", action);
    return true;
}

}  // namespace mail
