#pragma once
// Answers a real modal dialog from the test, as a user would: polls for it
// once the code under test has opened it and runs the answer on it.

#include <QApplication>
#include <QTimer>

namespace tintorello::test {

// Runs answer on the first modal dialog of type T once it is up.
template <class T, class F> void whenModal(F answer)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace tintorello::test
