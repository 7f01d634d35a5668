/*
 * Validators for single-line edits. FirstLineOnly cuts the text at its first line break and always
 * accepts. ChannelNumberOnly makes that same cut first, then accepts only empty text or text
 * StrToInt parses, so channelNumber can read anything that got in.
 */
#include "core/edit_rules.h"

#include "model/colour.h"

#include <algorithm>

namespace tintorello {

QValidator::State FirstLineOnly::validate(QString &input, int &pos) const
{
    const auto lineBreak = std::find_if(input.cbegin(), input.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    const auto lineLength = static_cast<int>(lineBreak - input.cbegin());
    input.truncate(lineLength);
    // The cursor is clamped to the shortened text, e.g. "12\n3" with pos 4 becomes "12" with pos
    // 2.
    pos = std::min(pos, lineLength);
    return Acceptable;
}

QValidator::State ChannelNumberOnly::validate(QString &input, int &pos) const
{
    FirstLineOnly::validate(input, pos);
    return input.isEmpty() || StrToInt(input.toStdString()) ? Acceptable : Invalid;
}

bool onlyDigitsTyped(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || !c.isPrint(); });
}

int channelNumber(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const auto number = StrToInt(text.toStdString());
    Q_ASSERT(number); // ChannelNumberOnly lets nothing else in
    return number ? *number : 0;
}

} // namespace tintorello
