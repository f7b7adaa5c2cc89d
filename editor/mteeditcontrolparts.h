#pragma once
// What the control editor's source files share (editor/mteeditcontrol*.cpp): how an option's value is stored
// and read, and which entry of a control list the edited control is filed under.

#include "config/tconfig.h"
#include "config/tctrlset.h"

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

// The position of the list's entry of that category and name, or -1.
inline int EntryIndex(const DataCfg::TCtrlSet& list, const QString& category, const QString& name) {
    for (int i = 0; i < list.Elements.size(); ++i) {
        if (list.Elements.at(i).Category == category && list.Elements.at(i).Name == name)
            return i;
    }
    return -1;
}

} // namespace MTEEditControlParts
