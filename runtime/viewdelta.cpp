#include "runtime/viewdelta.h"

#include <QRect>
#include <QRectF>
#include <QVariantList>

#include <charconv>

namespace {

bool IsNumber(const QVariant& v) {
    switch (static_cast<int>(v.type())) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool IsIntegral(const QVariant& v) {
    return IsNumber(v) && v.type() != QVariant::Double && static_cast<int>(v.type()) != QMetaType::Float;
}

QString NumberText(const QVariant& v) {
    if (v.type() == QVariant::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Integers as digits, doubles in their shortest exact form.
    return v.toString();
}

// Rectangles travel as [x, y, w, h]; compare them in that form.
QVariant Normal(const QVariant& v) {
    if (v.type() == QVariant::Rect) {
        const QRect r = v.toRect();
        return QVariantList{r.x(), r.y(), r.width(), r.height()};
    }
    if (v.type() == QVariant::RectF) {
        const QRectF r = v.toRectF();
        return QVariantList{r.x(), r.y(), r.width(), r.height()};
    }
    if (v.type() == QVariant::StringList)
        return v.toList();
    return v;
}

// The value previous holds under the key, or none.
const QVariant* Held(const QVariantMap& previous, const QString& key) {
    const auto it = previous.constFind(key);
    return it == previous.cend() ? nullptr : &it.value();
}

template <typename T> const T& As(const QVariant& v) {
    return *static_cast<const T*>(v.constData());
}

} // namespace

bool ViewDelta::Same(const QVariant& a0, const QVariant& b0) {
    if (!a0.isValid() || !b0.isValid())
        return a0.isValid() == b0.isValid();
    // Most records compare a value with one of its own kind; those need no conversion.
    if (a0.userType() == b0.userType()) {
        switch (a0.userType()) {
        case QMetaType::Int:
            return *static_cast<const int*>(a0.constData()) == *static_cast<const int*>(b0.constData());
        case QMetaType::Double:
            return *static_cast<const double*>(a0.constData()) == *static_cast<const double*>(b0.constData());
        case QMetaType::QString:
            return *static_cast<const QString*>(a0.constData()) == *static_cast<const QString*>(b0.constData());
        case QMetaType::QRect:
            return *static_cast<const QRect*>(a0.constData()) == *static_cast<const QRect*>(b0.constData());
        default:
            break;
        }
    }
    const QVariant a = Normal(a0), b = Normal(b0);
    const bool an = IsNumber(a), bn = IsNumber(b);
    if (an && bn) {
        if (IsIntegral(a) && IsIntegral(b)) {
            // Both fit one of the two 64-bit forms unless signs differ.
            const bool au = a.type() == QVariant::ULongLong, bu = b.type() == QVariant::ULongLong;
            if (au || bu) {
                if ((!au && a.toLongLong() < 0) || (!bu && b.toLongLong() < 0))
                    return false;
                return a.toULongLong() == b.toULongLong();
            }
            return a.toLongLong() == b.toLongLong();
        }
        return a.toDouble() == b.toDouble();
    }
    if (an && b.type() == QVariant::String)
        return NumberText(a) == b.toString();
    if (bn && a.type() == QVariant::String)
        return NumberText(b) == a.toString();
    if (a.type() == QVariant::List && b.type() == QVariant::List) {
        const QVariantList la = a.toList(), lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (int i = 0; i < la.size(); ++i) {
            if (!Same(la[i], lb[i]))
                return false;
        }
        return true;
    }
    if (a.type() == QVariant::Map && b.type() == QVariant::Map) {
        const QVariantMap ma = a.toMap(), mb = b.toMap();
        if (ma.size() != mb.size())
            return false;
        for (auto it = ma.constBegin(); it != ma.constEnd(); ++it) {
            const auto jt = mb.constFind(it.key());
            if (jt == mb.constEnd() || !Same(it.value(), jt.value()))
                return false;
        }
        return true;
    }
    return a == b;
}

bool ViewDelta::Write(const QVariantMap& previous, QVariantMap& out, const QString& key, const QVariant& value,
                      const QVariant& def) {
    const auto it = previous.constFind(key);
    if (it == previous.constEnd()) {
        if (Same(value, def))
            return false;
    } else if (Same(it.value(), value)) {
        return false;
    }
    out.insert(key, value);
    return true;
}

namespace {

// A number written unless previous holds it already, or holds nothing and it is the default.
template <typename T>
bool WriteNumber(const QVariantMap& previous, QVariantMap& out, const QString& key, T value, T def) {
    const QVariant* held = Held(previous, key);
    if (!held
            ? value == def
            : (held->userType() == qMetaTypeId<T>() ? As<T>(*held) == value : ViewDelta::Same(*held, QVariant(value))))
        return false;
    out.insert(key, value);
    return true;
}

} // namespace

bool ViewDelta::WriteInt(const QVariantMap& previous, QVariantMap& out, const QString& key, int value, int def) {
    return WriteNumber(previous, out, key, value, def);
}

bool ViewDelta::WriteDouble(const QVariantMap& previous, QVariantMap& out, const QString& key, double value,
                            double def) {
    return WriteNumber(previous, out, key, value, def);
}

bool ViewDelta::WriteRect(const QVariantMap& previous, QVariantMap& out, const QString& key, const QRect& value) {
    const QVariant* held = Held(previous, key);
    if (held && (held->userType() == QMetaType::QRect ? As<QRect>(*held) == value : Same(*held, QVariant(value))))
        return false;
    out.insert(key, value);
    return true;
}

bool ViewDelta::WriteIdText(const QVariantMap& previous, QVariantMap& out, const QString& key, quint64 id) {
    char digits[24];
    const int n = int(std::to_chars(digits, digits + sizeof digits, id).ptr - digits);
    const QVariant* held = Held(previous, key);
    bool same;
    if (!held) {
        // The default 0 is the text "0".
        same = id == 0;
    } else if (held->userType() == QMetaType::QString) {
        const QString& text = As<QString>(*held);
        same = text.size() == n;
        for (int i = 0; same && i < n; ++i)
            same = text.at(i) == QLatin1Char(digits[i]);
    } else {
        same = Same(*held, QVariant(QString::fromLatin1(digits, n)));
    }
    if (same)
        return false;
    out.insert(key, QString::fromLatin1(digits, n));
    return true;
}
