/*
 * Builds the window's context menu from tables of Item values. addItem turns each Item into an
 * action through platform::makeAction, appends it to its menu, stores a tag as action data and,
 * when the item has a shortcut, also adds it to the window. buildMainMenu lays the menu out top to
 * bottom, so the call order is the on-screen order. It delegates the zoom section to addZoomMenu
 * and inserts the caller's ready-made actions and submenu. Each action it creates is recorded in
 * the returned MainMenu so its owner can connect it.
 */
#include "app/main_menu.h"

#include "platform/actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace tintorello {
namespace {

using platform::Check;

// One menu entry as data; with only name and caption given it has no check state, no key and no
// data.
struct Item {
    const char *name;
    const char *caption;
    Check check = Check::None;
    QKeySequence shortcut = {};
    // -1 means no tag, and addItem then sets no data, so 0 is a usable tag, as the None crosshair
    // and Off averaging items show.
    int tag = -1;
};

// An item with a shortcut is also the window's, so its key works wherever the
// focus is.
QAction *addItem(QWidget *window, QMenu *menu, const Item &item)
{
    QAction *action = platform::makeAction(menu, item.name, QString::fromUtf8(item.caption), item.check, item.shortcut);
    menu->addAction(action);
    if (item.tag >= 0)
        action->setData(item.tag);
    if (!item.shortcut.isEmpty())
        window->addAction(action);
    return action;
}

QMenu *addSubmenu(QMenu *parent, const char *name, const char *caption)
{
    QMenu *menu = parent->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(name);
    // The name goes on the submenu and on the action that opens it in the parent, so either can be
    // found by it.
    menu->menuAction()->setObjectName(name);
    return menu;
}

// Items are made in array order, so element i of the result is the action for items[i]; callers
// unpack it with structured bindings.
template <std::size_t N>
std::array<QAction *, N> addItems(QWidget *window, QMenu *menu, const std::array<Item, N> &items)
{
    std::array<QAction *, N> actions{};
    for (std::size_t i = 0; i < N; ++i)
        actions[i] = addItem(window, menu, items[i]);
    return actions;
}

void addSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(name);
}

MagnifierMenu addZoomMenu(QWidget *window, QMenu *pupMain)
{
    MagnifierMenu items;
    QMenu *zoom = addSubmenu(pupMain, "Zoom1", "缩放");
    QMenu *factor = addSubmenu(zoom, "ZoomFactor1", "缩放倍数");
    for (int tag = 1; tag <= 20; ++tag) {
        // Tag 3 gives Zoom3X1. name and caption live until the end of this iteration, past the
        // addItem call that reads their pointers.
        const QByteArray name = "Zoom" + QByteArray::number(tag) + "X1";
        const QByteArray caption = QByteArray::number(tag) + " 倍放大";
        // Qt's function-key codes are consecutive, so tags 1 to 10 get Shift+F1 to Shift+F10. Tags
        // 11 to 20 get an empty sequence and so are not added to the window.
        const QKeySequence key = tag <= 10 ? QKeySequence(Qt::SHIFT | (Qt::Key_F1 + (tag - 1))) : QKeySequence();
        // Stored at tag - 1, so zoom[0] is the 1x item.
        items.zoom[static_cast<std::size_t>(tag - 1)] =
            addItem(window, factor, {name.constData(), caption.constData(), Check::None, key, tag});
    }
    QMenu *crosshair = addSubmenu(zoom, "ZoomCrosshair1", "十字准星");
    const auto [cross, rectangle, none] = addItems<3>(window, crosshair,
                                                      {{{"Cross1", "十字形", Check::On, {}, 1},
                                                        {"Rectangle1", "矩形", Check::Off, {}, 2},
                                                        {"None1", "无", Check::Off, {}, 0}}});
    // Reordered so that the index equals the tag: crosshair[0] is None (tag 0), [1] Cross (tag 1),
    // [2] Rectangle (tag 2).
    items.crosshair = {none, cross, rectangle};
    items.setCoordinates = addItem(
        window, zoom, {"SetCoordinates1", "设置坐标", Check::None, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)});
    items.resetCoordinates = addItem(
        window, zoom, {"ResetCoordinates2", "重置坐标", Check::None, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X)});
    items.clearZoomWindow = addItem(
        window, zoom, {"ClearZoomWindow1", "清除缩放窗口", Check::None, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q)});
    return items;
}

} // namespace

MainMenu buildMainMenu(QWidget *window, const MainMenuParts &parts)
{
    MainMenu m;
    // Parented to the window, which deletes it with itself.
    auto *pupMain = new QMenu(window);
    m.pupMain = pupMain;
    pupMain->setObjectName("pupMain");

    m.AlwaysonTop1 = addItem(window, pupMain, {"AlwaysonTop1", "始终置顶", Check::Off});
    m.ShowHideTitlebar1 = addItem(window, pupMain, {"ShowHideTitlebar1", "显示/隐藏标题栏", Check::On});
    QMenu *layout = addSubmenu(pupMain, "ChangeLayout1", "更改布局");
    m.layouts = addItems<3>(window, layout,
                            {{{"Small1", "小", Check::Off, QKeySequence(Qt::CTRL | Qt::Key_B), 0},
                              {"Medium1", "中等", Check::Off, QKeySequence(Qt::CTRL | Qt::Key_N), 1},
                              {"Large1", "大", Check::On, QKeySequence(Qt::CTRL | Qt::Key_M), 2}}});
    // The caller's actions are inserted as they are, not through addItem, so this function sets no
    // tag on them and does not add them to the window.
    pupMain->addAction(parts.useAlphaChannels);
    addSeparator(pupMain, "N4");

    m.magnifier = addZoomMenu(window, pupMain);
    pupMain->addMenu(parts.colorDisplay);
    pupMain->addAction(parts.upperCase);
    QMenu *averaging = addSubmenu(pupMain, "ColorAveraging1", "颜色平均");
    m.magnifier.averaging =
        addItems<3>(window, averaging,
                    {{{"Off1", "关闭", Check::On, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1), 0},
                      {"N3x3Average1", "3x3 平均", Check::Off, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3), 1},
                      {"N5x5Average1", "5x5 平均", Check::Off, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_5), 2}}});
    QMenu *text = addSubmenu(pupMain, "extDisplay1", "文本显示");
    text->addAction(parts.useText);
    text->addAction(parts.changeFont);
    pupMain->addAction(parts.autoCopy);
    QMenu *displayMode = addSubmenu(pupMain, "DisplayMode1", "显示模式");
    // Made in menu order wheel, rectangle, square, carrying tags 1, 3, 2.
    const auto [wheel, rectangle, square] = addItems<3>(window, displayMode,
                                                        {{{"ColorWheel1", "色轮", Check::On, {}, 1},
                                                          {"HSVRectangle1", "HSV 矩形", Check::Off, {}, 3},
                                                          {"HueRange1", "SV 正方形（固定色调）", Check::Off, {}, 2}}});
    // Stored as wheel, square, rectangle, so displayModes[i] carries tag i + 1.
    m.displayModes = {wheel, square, rectangle};
    addSeparator(pupMain, "N3");

    pupMain->addAction(parts.undo);
    pupMain->addAction(parts.redo);
    addSeparator(pupMain, "N11");
    // Created empty here; the window later adds the named colour list's actions to it.
    m.ColorList1 = addSubmenu(pupMain, "ColorList1", "颜色列表");
    m.PickColor1 = addItem(window, pupMain, {"PickColor1", "取色"});
    m.PickKey1 = addItem(window, pupMain, {"PickKey1", "全局取色快捷键", Check::On});
    m.PickHistory1 = addSubmenu(pupMain, "PickHistory1", "最近取色");
    addSeparator(pupMain, "N7");

    m.tray.StayinSystemTray1 = addItem(window, pupMain, {"StayinSystemTray1", "保持在系统托盘中", Check::On});
    m.tray.RunonStartup1 = addItem(window, pupMain, {"RunonStartup1", "开机启动", Check::Off});
    m.update.CheckforNewVersiononStartup1 =
        addItem(window, pupMain, {"CheckforNewVersiononStartup1", "启动检查新版本", Check::On});
    addSeparator(pupMain, "N1");
    m.info.VisitDawnmothSoftwareWebsite1 =
        addItem(window, pupMain, {"VisitDawnmothSoftwareWebsite1", "访问 Dawnmoth 软件网站"});
    m.update.mnuCheckUpdate = addItem(window, pupMain, {"mnuCheckUpdate", "检查新版本..."});
    addSeparator(pupMain, "N2");
    m.info.ShowHelpfile1 =
        addItem(window, pupMain, {"ShowHelpfile1", "显示帮助", Check::None, QKeySequence(Qt::Key_F1)});
    addSeparator(pupMain, "N5");
    m.info.AboutTintorello1 = addItem(window, pupMain, {"AboutTintorello1", "关于 Tintorello..."});
    addSeparator(pupMain, "N6");
    m.tray.Exit1 = addItem(window, pupMain, {"Exit1", "退出", Check::None, QKeySequence(Qt::ALT | Qt::Key_F4)});
    // The tray group refers to the same menu object as pupMain.
    m.tray.menu = pupMain;
    return m;
}

} // namespace tintorello
