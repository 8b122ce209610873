#pragma once
// The sample lists: names as the windows list them and the files (without extension) in the
// program folder's sample folders; the VBScript samples, which are template memos instead;
// and the fixed DHTML scripts of the Online Games and Online Tools menus.
#include "scripts/script_templates.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct Sample {
    std::string name, file;
};
const std::vector<Sample> &javaScriptSamples(); // in "JavaScript/"
const std::vector<Sample> &dhtmlSamples();      // in "DHTML/"
// The file of the first sample named exactly `name`.
std::optional<std::string> sampleFile(const std::vector<Sample> &samples, std::string_view name);

// The 27 VBScript samples in tree order.
const std::vector<std::string> &vbScriptSampleNames();
// The template of the first sample named exactly `name`; nothing for another name.
std::optional<std::string> vbScriptSample(std::string_view name);

// Menu entry -> fixed script of the Online Games and Online Tools menus.
struct FixedScript {
    std::string menu, text;
};
const std::vector<FixedScript> &onlineScripts();

} // namespace vq
