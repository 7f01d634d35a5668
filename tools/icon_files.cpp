// Writes the program's icon as the freedesktop icon theme keeps it:
// <folder>/hicolor/<N>x<N>/apps/tintorello.png for each size, and
// <folder>/hicolor/scalable/apps/tintorello.svg, from the code that draws the
// window's icon.

#include "update/logo.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: icon_files FOLDER\n", stderr);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder) ||
            !tintorello::update::logoPicture(size, 1).save(root.filePath(folder + "/tintorello.png"))) {
            std::fprintf(stderr, "icon_files: cannot write the %d px icon under %s\n", size, argv[1]);
            return 1;
        }
    }
    QFile svg(root.filePath(QStringLiteral("scalable/apps/tintorello.svg")));
    if (!root.mkpath(QStringLiteral("scalable/apps")) || !svg.open(QIODevice::WriteOnly) ||
        svg.write(tintorello::update::logoSvg()) < 0) {
        std::fprintf(stderr, "icon_files: cannot write the SVG icon under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
