#include "app/settings/settings_record.h"

namespace app {

WatermarkSpec DefaultTextWatermark() {
    WatermarkSpec spec;
    spec.font.faceName = u"Arial";
    spec.font.height = -19;
    spec.font.weight = 400;
    spec.font.outPrecision = 3;
    spec.font.clipPrecision = 2;
    spec.font.quality = 1;
    spec.font.pitchAndFamily = 0x22;
    spec.pointSize = 14;
    spec.textColor = 0x000000;
    spec.transparency = 70;
    spec.useBackground = false;
    spec.backgroundColor = 0xFFFFFF;
    spec.position = 4;
    return spec;
}

WatermarkSpec DefaultLogoWatermark() {
    WatermarkSpec spec;
    spec.transparency = 20;
    spec.position = 6;
    return spec;
}

SettingsRecord::SettingsRecord() = default;

}  // namespace app

namespace app {

SettingsRecord& GetSettings() {
    static SettingsRecord record;
    return record;
}

}  // namespace app
