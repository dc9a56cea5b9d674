#include "app/settings/settings_record.h"

#include "app/settings/program_settings.h"
#include "app/settings/settings_store_instance.h"

namespace app {

WatermarkSpec DefaultTextWatermark() {
    WatermarkSpec mark;
    mark.font.faceName = u"Arial";
    mark.font.height = -19;
    mark.font.weight = 400;
    mark.font.outPrecision = 3;
    mark.font.clipPrecision = 2;
    mark.font.quality = 1;
    mark.font.pitchAndFamily = 0x22;
    mark.pointSize = 14;
    mark.textColor = 0x000000;
    mark.transparency = 70;
    mark.useBackground = false;
    mark.backgroundColor = 0xFFFFFF;
    mark.position = 4;
    return mark;
}

WatermarkSpec DefaultLogoWatermark() {
    WatermarkSpec mark;
    mark.transparency = 20;
    mark.position = 6;
    return mark;
}

SettingsRecord::SettingsRecord() = default;

}  // namespace app

namespace app {

SettingsRecord& GetSettings() {
    static SettingsRecord record = MakeSettingsRecord(GetSettingsStore(), SystemLocaleFacts());
    return record;
}

}  // namespace app
