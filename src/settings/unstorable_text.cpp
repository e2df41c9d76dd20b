#include "settings/unstorable_text.h"

#include <cstdio>

std::string UnstorableTextMessage(const std::vector<std::uint32_t>& refused) {
    std::string message = "项目的文本不能保存这些字符，未接受：";
    for (std::size_t i = 0; i < refused.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%sU+%04X", i == 0 ? "" : " ",
                      static_cast<unsigned>(refused[i]));
        message += name;
    }
    return message;
}
