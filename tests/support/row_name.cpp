// row_name - descriptions run together into identifiers.
#include "support/row_name.h"

#include <cctype>

// Anything but a letter or digit is dropped and makes the next letter a capital, so "2 by-two"
// gives "2ByTwo"; an empty description gives an empty name.
std::string rowName(const char* what) {
    std::string name;
    bool wordStart = true;
    for (const char* c = what; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (std::isalnum(ch)) {
            name += wordStart ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name;
}
