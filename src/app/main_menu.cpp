#include "app/main_menu.h"

#include "platform/actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace tintorello {
namespace {

using platform::Check;

struct Item {
    const char *name;
    const char *caption;
    Check check = Check::None;
    QKeySequence shortcut = {};
    int tag = -1;
};

QAction *addItem(QMenu *menu, const Item &item)
{
    QAction *action = platform::makeAction(menu, item.name, QString::fromUtf8(item.caption), item.check, item.shortcut);
    menu->addAction(action);
    if (item.tag >= 0)
        action->setData(item.tag);
    return action;
}

QMenu *addSubmenu(QMenu *parent, const char *name, const char *caption)
{
    QMenu *menu = parent->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

void addItems(QMenu *menu, std::initializer_list<Item> items)
{
    for (const Item &item : items)
        addItem(menu, item);
}

void addZoomMenu(QMenu *pupMain)
{
    QMenu *zoom = addSubmenu(pupMain, "Zoom1", "缩放");
    QMenu *factor = addSubmenu(zoom, "ZoomFactor1", "缩放倍数");
    for (int tag = 1; tag <= 20; ++tag) {
        const QByteArray name = "Zoom" + QByteArray::number(tag) + "X1";
        const QByteArray caption = QByteArray::number(tag) + " 倍放大";
        const QKeySequence key = tag <= 10 ? QKeySequence(Qt::SHIFT | (Qt::Key_F1 + (tag - 1))) : QKeySequence();
        addItem(factor, {name.constData(), caption.constData(), Check::None, key, tag});
    }
    QMenu *crosshair = addSubmenu(zoom, "ZoomCrosshair1", "十字准星");
    addItems(crosshair, {{"Cross1", "十字形", Check::On, {}, 1},
                         {"Rectangle1", "矩形", Check::Off, {}, 2},
                         {"None1", "无", Check::Off, {}, 0}});
    addItems(zoom,
             {{"SetCoordinates1", "设置坐标", Check::None, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)},
              {"ResetCoordinates2", "重置坐标", Check::None, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X)},
              {"ClearZoomWindow1", "清除缩放窗口", Check::None, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q)}});
}

} // namespace

QMenu *buildMainMenu(QWidget *window, const MainMenuParts &parts)
{
    auto *pupMain = new QMenu(window);
    pupMain->setObjectName("pupMain");

    addItems(pupMain, {{"AlwaysonTop1", "始终置顶", Check::Off}, {"ShowHideTitlebar1", "显示/隐藏标题栏", Check::On}});
    QMenu *layout = addSubmenu(pupMain, "ChangeLayout1", "更改布局");
    addItems(layout, {{"Small1", "小", Check::Off, QKeySequence(Qt::CTRL | Qt::Key_B), 0},
                      {"Medium1", "中等", Check::Off, QKeySequence(Qt::CTRL | Qt::Key_N), 1},
                      {"Large1", "大", Check::On, QKeySequence(Qt::CTRL | Qt::Key_M), 2}});
    pupMain->addAction(parts.useAlphaChannels);
    pupMain->addSeparator()->setObjectName("N4");

    addZoomMenu(pupMain);
    pupMain->addMenu(parts.colorDisplay);
    pupMain->addAction(parts.upperCase);
    QMenu *averaging = addSubmenu(pupMain, "ColorAveraging1", "颜色平均");
    addItems(averaging, {{"Off1", "关闭", Check::On, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1), 0},
                         {"N3x3Average1", "3x3 平均", Check::Off, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3), 1},
                         {"N5x5Average1", "5x5 平均", Check::Off, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_5), 2}});
    QMenu *text = addSubmenu(pupMain, "extDisplay1", "文本显示");
    text->addAction(parts.useText);
    text->addAction(parts.changeFont);
    pupMain->addAction(parts.autoCopy);
    QMenu *displayMode = addSubmenu(pupMain, "DisplayMode1", "显示模式");
    addItems(displayMode, {{"ColorWheel1", "色轮", Check::On, {}, 1},
                           {"HSVRectangle1", "HSV 矩形", Check::Off, {}, 3},
                           {"HueRange1", "SV 正方形（固定色调）", Check::Off, {}, 2}});
    pupMain->addSeparator()->setObjectName("N3");

    pupMain->addAction(parts.undo);
    pupMain->addAction(parts.redo);
    pupMain->addSeparator()->setObjectName("N11");
    addSubmenu(pupMain, "ColorList1", "颜色列表"); // filled with copies of the named colour list's menu
    pupMain->addSeparator()->setObjectName("N7");

    addItems(pupMain, {{"StayinSystemTray1", "保持在系统托盘中", Check::On},
                       {"RunonStartup1", "开机启动", Check::Off},
                       {"CheckforNewVersiononStartup1", "启动检查新版本", Check::On}});
    pupMain->addSeparator()->setObjectName("N1");
    addItems(pupMain,
             {{"VisitDawnmothSoftwareWebsite1", "访问 Dawnmoth 软件网站"}, {"mnuCheckUpdate", "检查新版本..."}});
    pupMain->addSeparator()->setObjectName("N2");
    addItem(pupMain, {"ShowHelpfile1", "显示帮助", Check::None, QKeySequence(Qt::Key_F1)});
    pupMain->addSeparator()->setObjectName("N5");
    addItem(pupMain, {"AboutTintorello1", "关于 Tintorello..."});
    pupMain->addSeparator()->setObjectName("N6");
    addItem(pupMain, {"Exit1", "退出", Check::None, QKeySequence(Qt::ALT | Qt::Key_F4)});

    for (QAction *action : pupMain->findChildren<QAction *>())
        if (!action->shortcut().isEmpty() && !window->actions().contains(action))
            window->addAction(action);
    return pupMain;
}

} // namespace tintorello
