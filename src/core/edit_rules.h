#pragma once
// What the single-line edits let in, whatever the route: typed keys, an
// input method's text, a paste or a drop.

#include <QValidator>

namespace tintorello {

// Keeps the first line of the text. Text copied elsewhere often ends with a
// line break, which a single-line edit would keep as an invisible character.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// A channel edit holds a number or nothing. Typing puts in only digits (see
// onlyDigitsTyped); a pasted number may carry a sign or a hexadecimal prefix
// and is normalised when the edit is left. Anything else is refused.
class ChannelNumberOnly : public FirstLineOnly {
public:
    using FirstLineOnly::FirstLineOnly;
    State validate(QString &input, int &pos) const override;
};

// Whether typed text (a key's text, an input method's commit) is made only of
// the ASCII digits 0-9 or of control characters such as backspace.
bool onlyDigitsTyped(const QString &text);

// The number a channel edit holds; empty text counts as 0.
int channelNumber(const QString &text);

} // namespace tintorello
