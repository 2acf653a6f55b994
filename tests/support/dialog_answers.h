// Reading what a dialog shown directly in a test answered.
#pragma once

#include "shell/dialog_answer.h"

#include <QDialog>
#include <QString>

namespace quilla {

// Marks the dialog as not having answered yet (call before acting on it).
inline void clearAnswer(QDialog& dialog) { dialog.setResult(-1); }

// "Yes", "No", "cancelled", "error", or "none" while it has not answered.
inline QString answerOf(const QDialog& dialog)
{
    switch (dialog.result()) {
    case static_cast<int>(DialogAnswer::Yes): return QStringLiteral("Yes");
    case static_cast<int>(DialogAnswer::No): return QStringLiteral("No");
    case static_cast<int>(DialogAnswer::Cancelled): return QStringLiteral("cancelled");
    case static_cast<int>(DialogAnswer::Error): return QStringLiteral("error");
    default: return QStringLiteral("none");
    }
}

}  // namespace quilla

namespace quilla {

// The answer a table of cases names: "Yes", "No", "cancelled" or "error".
inline DialogAnswer answerNamed(const QString& name)
{
    if (name == QStringLiteral("Yes"))
        return DialogAnswer::Yes;
    if (name == QStringLiteral("No"))
        return DialogAnswer::No;
    if (name == QStringLiteral("error"))
        return DialogAnswer::Error;
    return DialogAnswer::Cancelled;
}

}  // namespace quilla
