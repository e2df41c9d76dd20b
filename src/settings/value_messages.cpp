#include "settings/value_messages.h"

#include "config/value_checks.h"

namespace {

constexpr std::string_view kKept = "\r\n原来的值保持不变。";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Each refused character, quoted and separated by blanks ("" for none).
std::string Characters(std::string_view refused) {
    std::string text;
    for (const char c : refused) {
        if (!text.empty()) {
            text += ' ';
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            text += "控制字符";
        } else {
            text += Quoted(std::string_view(&c, 1));
        }
    }
    return text;
}

}  // namespace

std::string AddressRefusal(std::string_view field, std::string_view text) {
    return std::string(field) + "输入错误：" + Quoted(text) +
           "\r\n请输入十进制数(如8192)或以0x开头的十六进制数(如0x10000000)，不超过32位"
           "(最大0xFFFFFFFF)。" +
           std::string(kKept);
}

std::string HexNumberRefusal(std::string_view field, std::string_view text) {
    return std::string(field) + "输入错误：" + Quoted(text) +
           "\r\n请输入十六进制数，可以0x开头(如0x20000000或8000)，不超过32位"
           "(最大0xFFFFFFFF)。" +
           std::string(kKept);
}

std::string ClockRefusal(std::string_view text) {
    return "时钟频率(MHz)输入错误：" + Quoted(text) + "\r\n请输入大于0的数，例如:40.00。" +
           std::string(kKept);
}

std::string SymbolRefusal(std::string_view field, std::string_view text) {
    return std::string(field) + "输入错误：" + Quoted(text) +
           "\r\n符号只能由英文字母、数字、下划线(_)、点(.)和$组成，且不能以数字开头。" +
           std::string(kKept);
}

std::string PathRefusal(std::string_view field, std::string_view refused) {
    return std::string(field) + "含有路径中不能使用的字符：" + Characters(refused) +
           std::string(kKept);
}

std::string FileNameRefusal(std::string_view field, std::string_view refused) {
    return std::string(field) + "含有文件名中不能使用的字符：" + Characters(refused) +
           std::string(kKept);
}

std::string FileNameEndRefusal(std::string_view field) {
    return std::string(field) + "不能以点(.)或空格结尾。" + std::string(kKept);
}

std::string ServerOptionsRefusal(std::size_t length) {
    return "服务器选项长度为" + std::to_string(length) + "字节，超过了" +
           std::to_string(value_check::kMostServerOptionBytes) + "字节的上限。" +
           std::string(kKept);
}
