#pragma once
// What the control editor's source files share (editor/mteeditcontrol*.cpp): how an option's value is stored
// and read.

#include "config/tconfig.h"

#include <QString>

namespace MTEEditControlParts {

// A drop-down option whose value is an entry's text, not its position.
inline bool StoresText(const DataCfg::TConfigOption& o) {
    bool number = false;
    o.Value.toInt(&number);
    return !o.Value.isEmpty() && !number;
}

inline QString Digits(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.isDigit())
            out += c;
    }
    return out;
}

} // namespace MTEEditControlParts
