/*
 * Compares the built-in texts, held in a product table and a shared table, with two key lists
 * written out here. A list and a table are both turned into sets, so a missing key fails as surely
 * as an extra one. The other tests look keys up through LocaleManager and LocaleManagerBase over a
 * fresh temporary folder, which leaves the tables as the source of the answers. They pin which
 * table wins, what an unknown key gives back and the exact wording of chosen texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "app/texts/default_texts.h"
#include "app/texts/locale_manager.h"
#include "app/texts/maker_addresses.h"
#include "tests/test_support.h"

namespace {

using app::texts::DefaultText;
using app::texts::FindDefaultText;
using app::texts::ProductDefaultTexts;
using app::texts::SharedDefaultTexts;

// Every key the program asks for, by table.
const char kProductKeys[] =
    "APP_UPDATE_URL EML_FILE_TEMPLATE UPDATE_COUPON APP_LANGUAGE STATIC_LANGUAGE SUPPORT_EMAIL "
    "MSG_COPYRIGHT MSG_COPYRIGHT2 ERROR MENU_FILE MENU_FILE_EXIT MENU_RESIZING MENU_HELP "
    "MENU_HELP_CONTACTS MENU_HELP_FEEDBACK MENU_HELP_ABOUT MENU_HELP_SENDLOG "
    "MENU_HELP_REPORTBUG IDCANCEL IDC_ADD_FILES IDC_ADD_DIR IDC_ADD_DIR2 FOLDER_PICK_FAILED "
    "FOLDER_NO_PATH IDC_REMOVE_SEL IDC_REMOVE_ALL IDC_GRAYSCALE IDC_NORMOLIZE "
    "IDC_STATIC_CHANGES IDC_STATIC_WIDTH IDC_STATIC_HEIGHT IDC_CHECK_FIXIMAGE "
    "IDC_STATIC_INTERPOLATION IDC_STATIC_RENAME IDC_CHECK_PREFIX IDC_CHECK_SUFFIX "
    "IDC_STATIC_CASE IDC_STATIC_FORMAT IDC_STATIC_DEST IDC_STATIC_ROTATE IDC_OPTIONS IDC_BROWSE "
    "IDC_START IDC_STOP FILE_TEMPLATE BIT PIXEL KB TARGET_FILE_SIZE PICK_TARGET_SIZE INTERPOL1 "
    "INTERPOL2 INTERPOL3 INTERPOL4 INTERPOL5 INTERPOL6 INTERPOL7 INTERPOL8 INTERPOL9 INTERPOL10 "
    "INTERPOL11 INTERPOL12 INTERPOL13 INTERPOL14 INTERPOL15 INTERPOL16 INTERPOL17 INTERPOL18 "
    "OLDCASE LOWERCASE UPPERCASE FORMAT_JPG FORMAT_GIF FORMAT_BMP FORMAT_PNG FORMAT_PCX "
    "FORMAT_TIF FORMAT_ICO FORMAT_TGA ERR_NODEST ERR_NOFILES WARING IDC_JPEG_QUALITY "
    "IDC_RADIO_BASE IDC_RADIO_PRO IDC_OPTIMIZE IDC_RADIO2 IDC_RADIO3 IDC_RADIO4 IDC_RADIO5 "
    "IDC_RADIO6 IDC_RADIO7 IDC_RADIO8 IDC_STATIC_TIFF IDC_STATIC_JPEG IDC_STATIC_PNG "
    "IDC_STATIC_GIF IDC_RADIO9 IDC_RADIO10 IDC_RADIO11 IDC_RADIO12 IDC_RADIO13 IDC_STATIC_XDPI "
    "IDC_STATIC_YDPI FINISHED1 FINISHED2 IDC_STATIC_EXISTS IDC_STATIC_WOULDOVER OVER "
    "IDC_OVERALL IDC_REMAME IDC_REMAMEALL SKIP IDC_SKIPALL FILE_EXISTS OWERFLOW1 OWERFLOW2 "
    "OWERFLOW3 OWERFLOW4 OWERFLOW5 OWERFLOW6 OWERFLOW7 IDC_STATIC_ANGLE IDC_STATIC_OWER_METHOD "
    "IDC_CHECK_KEEP_SIZE ROTATE TEXT_WATERMARK LOGO_IMAGE IDC_STATIC_TRANSPARENCY "
    "IDC_CHECK_BGCOLOR IDC_BUTTON_FONT IDC_STATIC_WTEXT IDC_STATIC_XY IDC_STATIC_XY2 "
    "IDC_STATIC_POS WATERMARS CLEAR_TEXT_WATERMARK CLEAR_LOGO_IMAGE TOP_LEFT TOP_CENTER "
    "TOP_RIGHT CENTER BOTTOM_LEFT BOTTOM_CENTER BOTTOM_RIGHT USE_CANVAS NEW_CANV_W NEW_CANV_H "
    "PICK_SIZE BACK_COLOR CANV_SIZE OVERWRITE_DIR IDC_CHECK_STRUCTURED RES_PREVIEW IMAGES "
    "NEED_MORE WATERM_URL RECURSE NAME SIZE IMG_PROP PATH DATE MENU_VIEW IDC_VIEW_THUMB "
    "IDC_VIEW_LARGE IDC_VIEW_SMALL IDC_VIEW_LIST IDC_VIEW_REPORT IDC_CHECK_SMART_CROP "
    "IDC_CHECK_SWITCHWH FORMAT_ORIGINAL BPP DONT_CHANGE IDC_NOT_RESIZE_SMALL IDC_CHECK_HEIGHT "
    "IDC_STATIC_DEST2 IDC_STATIC_RESIZE IDC_CHECK_AUTO_ROTATE APP_UPDATING_URL UPDATE "
    "UPDATE_CHECK_FAILED "
    "UPDATE_INFO DONT_UPDATE CHECK_NEW_VER NOUPDATES DLG_SAME_FOR_ALL DLG_OPT_IMAGE DLG_OPT_DPI "
    "DLG_OPT_ENCODING UI_SET_TITLE UI_SET_APPLY UI_SET_RESET UI_SET_GENERAL UI_SET_UPDATES "
    "TAB_RESIZE TAB_CONVERT TAB_EFFECTS TAB_TOOLS SCREEN_SIZE MAJOR_UPDATE_INFO FORMAT_WEBP "
    "FORMAT_PDF FORMAT_HTML FORMAT_TXT EML_OUTPUT_MODE_GROUP EML_OUTPUT_PER_FILE "
    "EML_OUTPUT_MERGED EML_MERGED_FILENAME EML_INCLUDE_IMAGES EML_CONVERTING_MERGED "
    "EML_STATUS_OK EML_STATUS_ERROR EML_BATCH_FAIL_SUMMARY EML_COL_FROM MAIL_ATTACH_MODE "
    "MAIL_ATTACH_EMBED MAIL_ATTACH_FOLDER MAIL_ATTACH_NAMES MAIL_PAGE_BREAK SHELL_TITLE_IMAGES "
    "SHELL_TITLE_MESSAGES SHELL_NO_FILES SHELL_FILES_ONE SHELL_FILES_MANY SHELL_ADD_FILES "
    "SHELL_ADD_FOLDER SHELL_REMOVE SHELL_CLEAR_ALL SHELL_SAVE_TO SHELL_KEEP_SUBFOLDERS "
    "SHELL_BROWSE_FOLDER SHELL_ACTION_IMAGES_NONE SHELL_ACTION_IMAGES_ONE "
    "SHELL_ACTION_IMAGES_MANY SHELL_ACTION_CONVERT_NONE SHELL_ACTION_CONVERT_ONE "
    "SHELL_ACTION_CONVERT_MANY SHELL_ACTION_EXPORT_NONE SHELL_ACTION_EXPORT_ONE "
    "SHELL_ACTION_EXPORT_MANY SHELL_COL_MESSAGE SHELL_NO_SUBJECT SHELL_DROP_MSG SHELL_DROP_EML "
    "SHELL_DROP_HINT SHELL_DROP_NOTE SHELL_STEP_CONVERT_TO SHELL_STEP_OUTPUT SHELL_FMT_PDF_SUB "
    "SHELL_FMT_HTML_SUB SHELL_FMT_TXT_SUB SHELL_OUT_ONE_PDF SHELL_OUT_ONE_FILE "
    "SHELL_OUT_ONE_SUB SHELL_OUT_COMBINE_PDF SHELL_OUT_COMBINE_FILE SHELL_OUT_COMBINE_SUB "
    "SHELL_MORE_OPTIONS SHELL_FEWER_OPTIONS SHELL_STEP_OPTIONS SHELL_FMT_PST_SUB SHELL_DIR_AUTO "
    "SHELL_DROP_MSG_EML SHELL_DROP_MHT SHELL_DROP_HTML SHELL_COL_PAGE SHELL_TITLE_PAGES "
    "SHELL_ACTION_PAGES_NONE SHELL_ACTION_PAGES_ONE SHELL_ACTION_PAGES_MANY "
    "SHELL_OUT_ONE_PDF_PAGE SHELL_OUT_ONE_FILE_PAGE SHELL_OUT_COMBINE_SUB_PAGE "
    "SHELL_TITLE_FILES SHELL_DROP_TYPED SHELL_ACTION_RECOVER_NONE SHELL_ACTION_RECOVER_ONE "
    "SHELL_ACTION_RECOVER_MANY SHELL_ACTION_UNLOCK_NONE SHELL_ACTION_UNLOCK_ONE "
    "SHELL_ACTION_UNLOCK_MANY SHELL_ACTION_FILES_NONE SHELL_ACTION_FILES_ONE "
    "SHELL_ACTION_FILES_MANY RATE_TITLE RATE_HINT RATE_OF_FIVE RATE_LATER RATE_NEVER "
    "RATE_THANKS RATE_THANKS_STORE RATE_WRITE_REVIEW_ON RATE_IN_STORE RATE_SEND_NOTE "
    "RATE_WHAT_WRONG RATE_WHAT_WRONG_HINT RATE_EMAIL_HINT RATE_ATTACH_LOG RATE_PRIVATE_NOTE "
    "RATE_PUBLIC_REVIEW_ON RATE_SEND RATE_SENT RATE_SENT_BODY RATE_CLOSE ID_HELP_ORDERONLINE "
    "MSG_STATUS_OK REPORTBUG_TITLE REPORTBUG_INTRO_CRASH REPORTBUG_INTRO REPORTBUG_WHAT "
    "REPORTBUG_EMAIL REPORTBUG_DIAG_DUMP REPORTBUG_DIAG REPORTBUG_SEND REPORTBUG_THANKS "
    "REPORTBUG_FAILED ";
// Some keys, such as APP_LANGUAGE and UPDATE_COUPON, stand in both lists because both tables hold
// a text for them. A key added to or removed from a table has to change in the matching list too.
// Each piece of the literal ends with a space: the compiler joins neighbouring pieces, and without
// that space the last key of one line and the first key of the next would become one word.
const char kSharedKeys[] =
    "APP_VER APP_NAME CORVALENT_DEALS_URL CORVALENT_TODAY_OFFER_URL CORVALENT_NEWSLETTER_URL "
    "SUPPORT_URL TERM_CLOSE SOFTWARE_DEALS I_LIKE TODAYS_OFFER VENDOR_PRODUCTS FREE_NEWS "
    "RECOMMEND_FRIENDS BECOME_MEMBER KELSUPPORT WERECOMMENT CLICKTODOWNLOAD DOWNLODANDINSTALL "
    "REMINDLETTER NOTHANKS PS_HEADER PS_LOGIN PS_LOGOUT PS_BUY PS_BUY_NA PS_PRESET_LABEL "
    "PS_PROMPT_LABEL PS_COUNT_LABEL PS_OUT_LABEL PS_BROWSE PS_GENERATE PS_STOP PS_STOPPING "
    "PS_STARTING PS_GENERATING PS_COST PS_SIGNEDIN PS_CREDITS PS_CREDITS_DASH PS_NO_IMAGE "
    "PS_CHOOSE_FOLDER PS_SET_COUNT PS_PREP_FAIL PS_DONE PS_NOCREDITS PS_FAIL PS_NEEDCREDITS "
    "PSPRE_studio PSPRE_travel PSPRE_fashion PSPRE_business PSPRE_outdoor PSPRE_bw "
    "PSPRE_vintage PSPRE_cyberpunk PSPRE_fantasy PSPRE_wedding PSPRE_random RESTORE_ALL "
    "ANIMATE_TITLE ANIMATE_GO ANIMATE_PRESET_SUBTLE ANIMATE_FAIL ANIMATE_DONE_ASK "
    "ANIMATE_PRESET_TALKING ANIMATE_PRESET_LAUGH ANIMATE_PRESET_AGGRIEVED ANIMATE_PRESET_NOD "
    "ANIMATE_PRESET_GLANCE ANIMATE_PRESET_TURN ANIMATE_PRESET_SURPRISE ANIMATE_PRESET_BLINK "
    "ANIMATE_PRESET_GRIMACE APP_LANGUAGE MSG_COPYRIGHT UPDATE_COUPON STATIC_LANGUAGE "
    "MSG_COPYRIGHT2 ERROR MENU_HELP_SENDLOG UPDATE UPDATE_INFO DONT_UPDATE CHECK_NEW_VER "
    "NOUPDATES MAJOR_UPDATE_INFO MENU_HELP_FEEDBACK FOLDER_PICK_FAILED FOLDER_NO_PATH ";

// Splits at white space, so the trailing space of a list adds no empty word. A key written twice
// in a list counts once.
std::set<std::string> Words(const char* list) {
    std::istringstream in(list);
    std::set<std::string> words;
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

// The set hides a key that occurs twice in the table. That case is caught by
// TablesAreSortedWithEachKeyOnce, so the two tests are needed together.
std::set<std::string> KeysOf(std::span<const DefaultText> table) {
    std::set<std::string> keys;
    for (const DefaultText& entry : table) keys.emplace(entry.key);
    return keys;
}

// Strictly ascending order proves both halves of the name at once: equal keys would have to be
// neighbours in a sorted table, and neighbours that are equal are rejected here.
TEST(DefaultTexts, TablesAreSortedWithEachKeyOnce) {
    for (auto table : {ProductDefaultTexts(), SharedDefaultTexts()}) {
        EXPECT_TRUE(std::adjacent_find(table.begin(), table.end(),
                                       [](const DefaultText& a, const DefaultText& b) {
                                           // The predicate describes a bad pair, so reaching the
                                           // end of the table means that none was found. With >=
                                           // the keys "A", "A" are a bad pair just like "B", "A";
                                           // with > the repeated key would pass.
                                           return a.key >= b.key;
                                       }) == table.end());
    }
}

TEST(DefaultTexts, EveryKeyTheProgramAsksForHasAText) {
    // Comparing whole sets works in both directions. A text whose key is not listed fails here,
    // and so does a listed key without a text.
    EXPECT_EQ(KeysOf(ProductDefaultTexts()), Words(kProductKeys));
    EXPECT_EQ(KeysOf(SharedDefaultTexts()), Words(kSharedKeys));

    // The folder has no language file in it, so GetText has to answer from the built-in tables.
    test_support::TempFolder empty;
    app::LocaleManager manager(empty.path());
    for (const char* list : {kProductKeys, kSharedKeys}) {
        // The shared keys are asked through the same manager, which shows that it reaches the
        // shared table as well as its own.
        for (const std::string& key : Words(list)) {
            SCOPED_TRACE(key);
            const std::u16string text = manager.GetText(key);
            // Two captions read like their keys.
            if (key != "UPPERCASE" && key != "KB") {
                // A key without a text comes back as the key itself, so an answer equal to the key
                // is the sign of a missing entry. The key is widened character by character, which
                // is enough because the listed keys are plain ASCII.
                EXPECT_NE(text, std::u16string(key.begin(), key.end()));
            }
            // WATERM_URL has an entry whose text is empty, so it is the one key excused from this
            // check. It still passes the check above, since an empty text differs from the key.
            if (key != "WATERM_URL") {
                EXPECT_FALSE(text.empty());
            }
        }
    }
}

// LocaleManager looks in the product texts first and then in the shared ones, while
// LocaleManagerBase knows the shared ones alone. Asking both for the same key shows which table
// answered.
TEST(DefaultTexts, ProductTextsWinOverSharedOnes) {
    test_support::TempFolder empty;
    app::LocaleManager manager(empty.path());
    app::LocaleManagerBase base(empty.path());
    struct Case {
        const char* key;
        std::u16string_view product;
        std::u16string_view shared;
    };
    // UPDATE_COUPON has a text in both tables, and the manager gives the product's. APP_VER is in
    // the shared table alone, so both give the same text. The lower-case eml_status_ok is returned
    // as it was asked, which shows that the lookup is case-sensitive. WATERM_URL shows that an
    // empty product text counts as found: the manager returns the empty text, while the base,
    // which lacks the key, returns the key.
    const Case cases[] = {
        {"APP_LANGUAGE", u"English", u"DEFAULT_LOCALE"},
        {"MENU_HELP_SENDLOG", u"&Send log to support", u"Send log to support"},
        {"UPDATE_COUPON", u"&COUPON=update", u"update"},
        {"EML_STATUS_OK", u"OK", u"EML_STATUS_OK"},  // the base knows no product key
        {"eml_status_ok", u"eml_status_ok", u"eml_status_ok"},
        {"NO_SUCH_KEY", u"NO_SUCH_KEY", u"NO_SUCH_KEY"},
        {"WATERM_URL", u"", u"WATERM_URL"},
        {"APP_VER", u"1.7", u"1.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(manager.GetDefaultText(c.key), c.product);
        EXPECT_EQ(base.GetDefaultText(c.key), c.shared);
    }
}

// Pins texts character by character, including spelling, the single space of IDC_BROWSE and the
// empty WATERM_URL. Changing one of these texts in a table means changing it here as well.
TEST(DefaultTexts, TextsAreKeptWordForWord) {
    struct Case {
        const char* key;
        std::u16string_view text;
    };
    // The % directives are part of what is pinned. FormatUiText measures a translation against
    // those of the English text, so altering them here would also decide which translations are
    // still accepted. The two address entries compare with the constants and not with a copy, so
    // an address can change in one place.
    const Case cases[] = {
        {"WARING", u"Waring"},
        {"OVER", u"Overwirte"},
        {"IDC_OVERALL", u"Overwirte All"},
        {"IDC_STATIC_EXISTS", u"The file below has already existed."},
        {"RECOMMEND_FRIENDS", u"Recomment %s to your friends"},
        {"BECOME_MEMBER", u"Become an %s comunity member"},
        {"SHELL_FILES_ONE", u"%d file \u00B7 %s"},
        {"SHELL_FILES_MANY", u"%d files \u00B7 %s"},
        {"IDC_BROWSE", u" "},
        {"WATERM_URL", u""},
        {"APP_NAME", u"Postrel"},
        {"EML_FILE_TEMPLATE", u"Email Messages (*.eml)|*.eml|All Files (*.*)|*.*|"},
        {"EML_BATCH_FAIL_SUMMARY",
         u"%d of %d email(s) could not be converted. See the list for details."},
        {"IDC_STATIC_RENAME", u"Rename FIles"},
        {"ID_HELP_ORDERONLINE", u"Buy Now!"},
        {"MSG_STATUS_OK", u"OK"},
        {"CORVALENT_DEALS_URL", u"/actions/promo.html"},
        {"APP_UPDATE_URL", app::texts::kVersionFileAddress},
        {"SUPPORT_EMAIL", app::texts::kSupportEmailAddress},
    };
    test_support::TempFolder empty;
    app::LocaleManager manager(empty.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(manager.GetDefaultText(c.key), c.text);
    }
    // The address is searched for inside the longer message, which leaves the wording around it
    // free to change.
    EXPECT_NE(manager.GetDefaultText("REPORTBUG_FAILED").find(app::texts::kSupportEmailAddress),
              std::u16string::npos);
}

// The prefix is eight characters long, colon and both slashes included. An address shorter than
// that gives a shorter piece and fails the comparison without throwing.
TEST(DefaultTexts, AddressesAreHttps) {
    for (auto address : {app::texts::kVersionFileAddress, app::texts::kDownloadPageAddress}) {
        EXPECT_EQ(address.substr(0, 8), u"https://");
    }
}

}  // namespace
