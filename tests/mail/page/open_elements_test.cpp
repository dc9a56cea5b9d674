#include "mail/page/open_elements.h"

#include <gtest/gtest.h>

namespace {

TEST(CloseOpenElements, EndsWhatTheBodyLeavesOpen) {
    struct Case {
        const char* html;
        const char* closed;
    };
    const Case cases[] = {
        {"<p>done</p>", "<p>done</p>"},
        {"<div><p>a<b>bold", "<div><p>a<b>bold</b></p></div>"},
        {"<svg><desc>hidden", "<svg><desc>hidden</desc></svg>"},
        {"<table><tr><td>cell", "<table><tr><td>cell</td></tr></table>"},
        // End tags close down to their own element; one without an open element changes nothing.
        {"<div><span>x</div></em>", "<div><span>x</div></em>"},
        {"<DIV class=\"a>b\">x", "<DIV class=\"a>b\">x</div>"},
        // Void and self-closed elements never stay open.
        {"<p>a<br><img src=\"x\"><svg><image href=\"y\"/></svg>",
         "<p>a<br><img src=\"x\"><svg><image href=\"y\"/></svg></p>"},
        // Comments and raw text: markup inside them counts for nothing, an open one is ended.
        {"<p>a<!-- <div> -->b", "<p>a<!-- <div> -->b</p>"},
        {"<p>a<!-- never closed <div>", "<p>a<!-- never closed <div>--></p>"},
        {"<style>p{}</style><p>x", "<style>p{}</style><p>x</p>"},
        {"<div><textarea><div>", "<div><textarea><div></textarea></div>"},
        {"<b>x<a href=\"u\"", "<b>x<a href=\"u\"></b>"},
        {"a < b <!doctype html> c", "a < b <!doctype html> c"},
    };
    for (const Case& c : cases) {
        std::string html = c.html;
        mail::CloseOpenElements(html);
        EXPECT_EQ(html, c.closed) << c.html;
    }
}

}  // namespace
