// Text pasted from the clipboard into the code box or a channel edit, as the
// edit's own paste takes it (QLineEdit::insert through the edit's validator).
// The first byte picks the code box's notation, the second the edit; the rest
// is the clipboard's text. An edit keeps the first line of what was pasted;
// a channel edit holds a number or nothing; a code the box reads is a colour
// that, written in the same notation, reads again.

#include "core/edit_rules.h"
#include "fuzz_support.h"
#include "model/notation.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <memory>

using namespace tintorello;
using fuzz::require;

namespace {

struct Edits {
    QLineEdit code;
    QLineEdit channel;
    Edits()
    {
        code.setValidator(new FirstLineOnly(&code));
        channel.setValidator(new ChannelNumberOnly(&channel));
    }
};

Edits *edits = nullptr;

QString FirstLine(const QString &text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

void PasteIntoCodeBox(const QString &pasted, NotationIndex notation)
{
    QLineEdit &edit = edits->code;
    edit.clear();
    edit.insert(pasted);
    const QString text = edit.text();
    require(text == FirstLine(pasted).left(edit.maxLength()), "the code box keeps the first line pasted");
    const auto code = ParseColorCode(text.toStdString(), notation);
    if (!code)
        return;
    const std::string written = FormatColorCode(code->color, notation, code->alpha.value_or(255), false);
    require(static_cast<bool>(ParseColorCode(written, notation)),
            "a colour read from a paste reads again once written");
}

void PasteIntoChannel(const QString &pasted)
{
    QLineEdit &edit = edits->channel;
    edit.clear();
    edit.insert(pasted);
    const QString text = edit.text();
    require(!text.contains(u'\n') && !text.contains(u'\r'), "a channel edit keeps one line");
    require(text.isEmpty() || static_cast<bool>(StrToInt(text.toStdString())),
            "a channel edit holds a number or nothing");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    static Edits made;
    edits = &made;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const NotationIndex notation = NotationFromIndex(data[0] % kNotationCount);
    const QString pasted =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));
    if (data[1] % 2 == 0)
        PasteIntoCodeBox(pasted, notation);
    else
        PasteIntoChannel(pasted);
    return 0;
}
