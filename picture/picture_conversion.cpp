/*
 * Carries out one command-line conversion in two stages: option strings are resolved into a job,
 * and the job is then run. The run checks the job before it loads any pixels, then passes one
 * picture through loading, the picture options, sizing and encoding. The encoded bytes stay in
 * memory until the last step writes them, so a failure before that step leaves an existing output
 * file as it was. The first failing step ends the run, and its text becomes the reason.
 */
#include "picture/picture_conversion.h"

#include <system_error>

#include "app/settings/settings_record.h"
#include "picture/detail/output_file.h"
#include "picture/picture.h"
#include "picture/picture_format.h"
#include "picture/picture_settings.h"

namespace picture {
namespace {

// The resolved paths are compared first, which also works while b does not exist yet. The second
// test catches one file under two names that resolve differently, such as hard links. A file
// system error there gives false.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code errorA;
    std::error_code errorB;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, errorA);
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, errorB);
    if (!errorA && !errorB && canonicalA == canonicalB) return true;
    std::error_code error;
    return std::filesystem::exists(b, error) && std::filesystem::equivalent(a, b, error);
}

EncoderSettings EncoderSettingsFrom(const app::SettingsRecord& settings) {
    EncoderSettings encoder;
    encoder.jpegQuality = settings.jpegQuality;
    encoder.tiffCompression = settings.tiffCompression;
    encoder.gifOption = settings.gifOption;
    encoder.jpegOption = settings.jpegOption;
    encoder.pngOption = settings.pngOption;
    encoder.dpiX = settings.dpiX;
    encoder.dpiY = settings.dpiY;
    return encoder;
}

// The plan is made once from the size on entry, so the steps must run in this order: each relies
// on the size the one before it left. After a quarter turn in the picture options, a 400 x 300
// picture is planned as 300 x 400.
bool ApplyGeometry(Picture& picture, const PictureJob& job, std::string& error) {
    const GeometryPlan plan =
        PlanConversionGeometry(picture.Width(), picture.Height(), job.geometry);
    if (plan.resample &&
        !picture.Resample(plan.resample->width, plan.resample->height, job.interpolation, error)) {
        return false;
    }
    if (plan.crop && !picture.Crop(plan.crop->left, plan.crop->top, plan.crop->right,
                                   plan.crop->bottom, error)) {
        return false;
    }
    if (plan.canvasFit && !picture.Resample(plan.canvasFit->width, plan.canvasFit->height,
                                            job.interpolation, error)) {
        return false;
    }
    // Each margin goes on both of its sides: a marginX of 10 makes the picture 20 pixels wider.
    if ((plan.marginX > 0 || plan.marginY > 0) &&
        !picture.Expand(plan.marginX, plan.marginY, plan.marginX, plan.marginY, job.canvasColour,
                        error)) {
        return false;
    }
    return true;
}

}  // namespace

// Reports no failure itself: an output path that could not be made leaves its message in
// job.output.error, which the run checks. The settings pointer is kept as it is, so the record
// must outlive the job.
PictureJob ResolvePictureJob(const ConverterArguments& arguments,
                             const app::SettingsRecord* settings) {
    PictureJob job;
    job.input = UnquoteOption(arguments.in);
    job.output =
        MakeCommandLineOutputPath(job.input, arguments.out, arguments.suffix, arguments.outformat);
    job.geometry.width = ReadDecimalOption(arguments.width);
    job.geometry.height = ReadDecimalOption(arguments.height);
    job.geometry.aspect = arguments.aspect;
    job.geometry.heightPriority = arguments.heightPriority;
    job.geometry.switchSides = arguments.switchSides;
    job.geometry.smartCrop = arguments.smartCrop;
    job.geometry.notSmaller = arguments.notSmaller;
    job.geometry.canvasWidth = ReadDecimalOption(arguments.canvasWidth);
    job.geometry.canvasHeight = ReadDecimalOption(arguments.canvasHeight);
    job.interpolation = ReadDecimalOption(arguments.interpolation);
    job.canvasColour = CanvasColourFromOption(arguments.canvasColour);
    job.settings = settings;
    return job;
}

int RunPictureConversion(const PictureJob& job, std::string& reason) {
    if (job.input.empty()) {
        reason = "no input picture given";
        return 1;
    }
    if (!job.output.error.empty()) {
        reason = job.output.error;
        return 1;
    }
    // The type comes from the name alone; the content is not looked at here.
    const int inputType = PictureFormatFromName(job.input.string());
    if (!CanReadPictureType(inputType)) {
        reason = kUnsupportedPictureType;
        return 1;
    }
    if (SameFile(job.input, job.output.path)) {
        reason = "the output would overwrite the input " + job.input.string();
        return 1;
    }
    const app::SettingsRecord startValues;
    const app::SettingsRecord& settings = job.settings != nullptr ? *job.settings : startValues;

    Picture picture;
    std::string bytes;
    std::string error;
    // The watermarks are drawn before the sizing, so they are scaled and cropped together with the
    // picture.
    if (!picture.LoadFile(job.input, inputType, error) ||
        !ApplyPictureSettings(picture, settings, 1, 1, error) ||
        !ApplyGeometry(picture, job, error) ||
        !picture.Encode(job.output.type, EncoderSettingsFrom(settings), bytes, error) ||
        !detail::WriteFileReplacing(job.output.path, bytes, error)) {
        reason = error;
        return 1;
    }
    return 0;
}

}  // namespace picture
