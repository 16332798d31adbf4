/*
 * Encodes byte by byte, so a UTF-8 character of several bytes becomes several groups: "é" gives
 * "%C3%A9".
 */
#include "platform/http/PercentEncoding.h"

#include <cctype>

namespace sugarloop {

std::string PercentEncoding::Encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because std::isalnum must not get a negative value and the hex index must stay
    // within 0 to 15.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace sugarloop
