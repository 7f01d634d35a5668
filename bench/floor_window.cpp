// The floor of the start-up benchmark: the least a Qt Widgets program does to
// show a window. Tintorello's time to window and memory are measured against it.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("floor"));
    label.resize(320, 200);
    label.show();
    return QApplication::exec();
}
