// The floor of the instruction count to the first window: a bare Qt window
// that shows a label and one line edit. Any window with text loads
// fontconfig and Qt's font database before it maps, which a window with
// only a picture (floor_window) does after; Tintorello is held to this one.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("floor")));
    layout->addWidget(new QLineEdit);
    window.resize(320, 200);
    window.show();
    return QApplication::exec();
}
