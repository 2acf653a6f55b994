// Layout-file lines for tests, each followed by an empty line as the
// program writes them.
#pragma once

#include <QByteArray>
#include <initializer_list>

namespace quilla::test {

inline QByteArray lines(std::initializer_list<const char*> items)
{
    QByteArray out;
    for (const char* line : items)
        out += QByteArray(line) + "\r\n\r\n";
    return out;
}

}  // namespace quilla::test
