#pragma once
// The palette of extended characters: what each button shows and the HTML it stands for.
#include <string>
#include <vector>

namespace vq {

struct ExCharacter {
    std::string caption; // Latin-1 bytes
    std::string html;    // the text the field receives
    int row = 0;         // 0..3
    int column = 0;
};

// The 65 buttons, SpeedButton1 first, in row order.
const std::vector<ExCharacter> &exCharacters();
// The HTML 4 entity of a Latin-1 character code 192..255, e.g. "&Auml;" for 196.
std::string latin1Entity(int code);

} // namespace vq
