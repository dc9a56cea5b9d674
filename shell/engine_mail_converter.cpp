/*
 * Forwards conversions to the global engine functions, which take plain character pointers, and
 * turns the engine's last error text into a string.
 */
#include "shell/batch_ports.h"

namespace shell {

bool EngineMailConverter::ConvertFile(const std::filesystem::path& input,
                                      const std::filesystem::path& output,
                                      const ConversionOptions& options) {
    return ::ConvertMessageFile(input.c_str(), output.c_str(), options, nullptr);
}

bool EngineMailConverter::ConvertCombined(const std::vector<std::filesystem::path>& inputs,
                                          const std::filesystem::path& output,
                                          const ConversionOptions& options) {
    // These pointers borrow from inputs and stay valid only while its paths are neither changed
    // nor destroyed, which the const reference covers for the call.
    std::vector<const char*> paths;
    paths.reserve(inputs.size());
    for (const auto& input : inputs) paths.push_back(input.c_str());
    return ::ConvertBatch(paths.data(), static_cast<int>(paths.size()), output.c_str(), options,
                          nullptr);
}

std::string EngineMailConverter::LastErrorText() {
    const char* text = ::GetLastEngineError();
    // A null text gives an empty string, because building a std::string from null is undefined.
    return text == nullptr ? std::string() : std::string(text);
}

}  // namespace shell
