#pragma once
// Waiting for the window's modal boxes, which the update and about commands
// show without blocking.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

namespace tintorello::test {

// The modal box of type T once it is up, or nullptr after the wait.
template <class T> T *waitForModal(int milliseconds = 15'000)
{
    T *found = nullptr;
    const bool up = QTest::qWaitFor(
        [&found] { return (found = qobject_cast<T *>(QApplication::activeModalWidget())) != nullptr; }, milliseconds);
    return up ? found : nullptr;
}

// Closes a box as its OK button does; true once it is off the screen.
[[nodiscard]] inline bool closeBox(QDialog *box)
{
    const QPointer<QDialog> closing(box);
    box->accept();
    return QTest::qWaitFor([&closing] { return !closing || !closing->isVisible(); });
}

} // namespace tintorello::test
