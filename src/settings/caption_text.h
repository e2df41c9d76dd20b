// Text that a caption shows as it is, beside the caption's own mnemonic: a folder or file name
// may hold "&", which a button or static would otherwise take for a mnemonic of its own and hide.
#pragma once

#include <string>
#include <string_view>

// text with every "&" doubled, which the control shows as one "&".
std::string LiteralCaptionText(std::string_view text);
