#pragma once

// The program's one settings record: the general values (language, look, update and offer
// bookkeeping, what the installer leaves), the mail conversion options, the values of the main
// window and the picture options of the command-line converter. Field names follow the names of
// their stored values where they have one.
//
// There is one process-wide record, reached through GetSettings(); it is built on first use
// (never during static initialisation) and is touched on the user-interface thread only (before
// the window exists, on the main thread). A default-constructed record holds the start values and
// runs no language guess; tests build their own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// The font of a text watermark, in the fields of a Windows logical font: heights are in device
// units, a negative height gives the character height.
struct WatermarkFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::u16string faceName;  // at most 31 units
};

// One watermark: a text watermark uses the text fields, a logo watermark the picture path.
struct WatermarkSpec {
    std::u16string text;    // at most 999 units
    int32_t alignment = 0;  // 0 left, 1 centre, 2 right
    std::filesystem::path imagePath;
    WatermarkFont font;
    int32_t pointSize = 0;
    uint32_t textColor = 0;    // 0x00BBGGRR
    uint8_t transparency = 0;  // percent, 0 to 100
    bool useBackground = false;
    uint32_t backgroundColor = 0;  // 0x00BBGGRR
    // Anchor: 0 top left, 1 top centre, 2 top right, 3 centre, 4 bottom left, 5 bottom centre,
    // 6 bottom right.
    int32_t position = 0;
    int32_t offsetX = 0;  // pixels, -500 to 500
    int32_t offsetY = 0;
};

// The watermarks' start values.
WatermarkSpec DefaultTextWatermark();
WatermarkSpec DefaultLogoWatermark();

inline constexpr size_t kBlockedPromosBytes = 2000;

struct SettingsRecord {
    SettingsRecord();

    // --- General part: values the installer writes and the program only reads.
    std::u16string partnerCode;          // "partnerCode"
    std::u16string partnerName;          // "partnerName"
    std::u16string programShort;         // "programShort"
    std::u16string partnerCompaignInfo;  // "partnerCompaignInfo" (the installer's spelling)
    int32_t partnerId = -1;              // "partnerId"
    int32_t partnerOff = 0;              // "partnerOff"
    std::u16string innolan;              // "innolan": the installer's name of its language

    // --- General part: look.
    uint8_t darkTheme = 0;                       // "darkTheme"
    uint8_t darkToobar = 1;                      // "darkToobar" (the installer's spelling)
    uint8_t colorTheme = 0;                      // "colorTheme"
    std::u16string themeName = u"CorvalentNew";  // "themeName"

    // --- General part: offers and updates.
    uint8_t disableAI = 0;  // "disableAI"
    // "blockedPromos": opaque to the settings; the offers keep 500 promotion numbers of 32 bits
    // (little-endian) in it.
    std::array<uint8_t, kBlockedPromosBytes> blockedPromos{};
    std::u16string Locale = u"English";  // "Locale": display name of the interface language
    bool disableUpdates = false;         // "disableUpdates"
    int64_t lastUpdate = 0;              // "lastUpdate": seconds since 1970-01-01 UTC
    bool onceMajorUpdate = false;        // "onceMajorUpdate"

    // --- Mail conversion options.
    int32_t eml_format = 0;       // 0 PDF, 1 HTML, 2 plain text
    int32_t eml_output_mode = 1;  // 1 one combined output, else one output per message
    bool eml_include_images = true;
    std::u16string eml_merged_output_name = u"combined.pdf";  // at most 259 units
    bool mail_page_break = false;
    int32_t mail_attach_mode = 0;  // 0 embed, 1 save to a folder, 2 list the names
    int32_t ui_mail_preview_h = 0;

    // --- Values of the main window.
    std::filesystem::path LastDir;  // last destination folder
    int32_t width = 0;              // picture width held by the resize page
    int32_t height = 0;             // picture height held by the resize page
    int32_t widthType = 0;          // selection of the width unit list (-1 none)
    int32_t heightType = 0;         // selection of the height unit list (-1 none)
    int32_t format = 0;             // selection of the convert page's format list (-1 none)
    int32_t _case = 0;              // case of output paths: 0 keep, 1 lower, 2 upper
    bool usePrefix = false;
    bool useSuffix = false;
    std::u16string prefix;  // at most 259 units
    std::u16string suffix;  // at most 259 units

    // --- Canvas of the picture options ("canvas.width", "canvas.height", "canvas.use",
    // "bgcolor").
    int32_t canvasWidth = 1280;
    int32_t canvasHeight = 1024;
    bool useCanvas = false;
    uint32_t canvasColor = 0;  // 0x00BBGGRR, black

    // --- Resize options.
    int32_t resampleMethod = 5;  // the imaging kit's interpolation method number
    int32_t targetFileSizeKb = 0;
    bool targetFileSizeMode = false;

    // --- Orientation and transforms of the picture options.
    bool autoRotate = false;        // turn the picture by its own orientation tag
    int32_t rotateAngle = 0;        // quarter turns in degrees, -180 to 180
    bool flipVertical = false;      // top to bottom
    bool mirrorHorizontal = false;  // left to right
    int16_t freeAngle = 0;          // degrees, 0 to 360
    int32_t freeAngleInterpolation = 0;
    int32_t freeAngleOverflow = 0;
    int32_t freeAngleOverflowChoice = 0;  // 0 colour of pixel (0, 0), 1 black, else the method's
    bool freeAngleKeepSize = false;
    bool grayscale = false;
    bool normalizeColors = false;
    WatermarkSpec textWatermark = DefaultTextWatermark();
    WatermarkSpec logoWatermark = DefaultLogoWatermark();

    // --- Encoder settings of written pictures.
    uint8_t jpegQuality = 90;      // 0 to 100
    uint16_t tiffCompression = 1;  // the imaging kit's codec options, one per file type
    uint16_t gifOption = 0;
    uint16_t jpegOption = 0;
    uint16_t pngOption = 0;
    int16_t dpiX = 100;  // resolution; 0 or less means 96
    int16_t dpiY = 100;
};

// The process-wide record, built on the first call: start values, then the language guess from
// the stored installer language and the user's locale. Call on the user-interface thread only.
SettingsRecord& GetSettings();

}  // namespace app
