// The named colour list as the user meets it in the window: its two menus,
// the selection that follows the colour, find closest and picking a row.

#include "core/window_fixture.h"
#include "palette/named_color_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolTip>

namespace tintorello::test {
namespace {

class NamedColorListTest : public WindowTest {
protected:
    QComboBox *list() const { return cbxColors(); }
    TNamedColorList &names() const { return window->namedColorList(); }
    QString selectedName() const
    {
        const int row = list()->currentIndex();
        return row < 0 ? QString() : QString::fromUtf8(names().rows()[static_cast<std::size_t>(row)].Name.data());
    }
    void setColour(Triple c) { typeRgb(c); }
    // The item of the main menu's named colour submenu.
    QAction *mainMenuItem(const char *name) const
    {
        for (QAction *item : window->mainMenuItems().ColorList1->actions())
            if (item->objectName() == QLatin1String(name))
                return item;
        throw std::logic_error(std::string("the main menu has no ") + name);
    }
};

constexpr const char *kSortItems[] = {"SortbyName1",       "SortbySimilarity1", "SortbyHue1",
                                      "SortbySaturation1", "SortbyValue1",      "SortbyRed1",
                                      "SortbyGreen1",      "SortbyBlue1",       "SortbyBrightness1"};

TEST_F(NamedColorListTest, StartsWithEveryNameSortedByName)
{
    EXPECT_EQ(list()->count(), kNamedColorCount);
    EXPECT_EQ(window->namedColorList().caption()->text(), QStringLiteral("名称"));
    EXPECT_EQ(names().rows().front().Name, "Absolute Zero");
    EXPECT_TRUE(action("SortbyName1")->isChecked());
    EXPECT_TRUE(mainMenuItem("SortbyName1")->isChecked());
}

// The open list is a list of 16 rows below the closed one (not a menu over
// it), each row drawn with its swatch; it is set up only when first opened.
TEST_F(NamedColorListTest, OpensAsAListOfSixteenRowsWithSwatches)
{
    setColour({250, 235, 215});
    list()->showPopup();
    QAbstractItemView *rows = list()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rows->window()));
    EXPECT_EQ(list()->style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, list()), 0);
    EXPECT_GE(rows->window()->mapToGlobal(QPoint(0, 0)).y(), list()->mapToGlobal(QPoint(0, list()->height() - 1)).y());
    EXPECT_EQ(rows->viewport()->height() / rows->sizeHintForRow(0), 16);
    EXPECT_TRUE(rows->verticalScrollBar()->isVisible()) << "a scroll bar shows where the 16 rows lie among all";
    EXPECT_EQ(rows->verticalScrollBar()->maximum() + rows->verticalScrollBar()->pageStep(), rows->model()->rowCount());

    const QImage shown = rows->viewport()->grab().toImage();
    const QRect selected = rows->visualRect(list()->model()->index(list()->currentIndex(), 0));
    ASSERT_TRUE(selected.isValid());
    EXPECT_EQ(QColor(shown.pixel(selected.left() + 8, selected.center().y())), QColor(250, 235, 215));
    list()->hidePopup();
}

// The open list is wide enough for its longest name (a name is cut with
// "…" only where the screen is narrower still).
TEST_F(NamedColorListTest, TheOpenListIsWideEnoughForTheLongestName)
{
    list()->showPopup();
    QAbstractItemView *rows = list()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rows->window()));
    int longest = 0;
    for (const RColor &row : names().rows())
        longest = std::max(longest, rows->fontMetrics().horizontalAdvance(QString::fromUtf8(row.Name)));
    EXPECT_GE(rows->viewport()->width(), longest + 30) << "the swatch column and the longest name";
    EXPECT_GE(longest, rows->fontMetrics().horizontalAdvance(QStringLiteral("Rose Madder / Alizarin Crimson")));
    list()->hidePopup();
}

// Sort commands from either menu leave both menus checked alike, on the key
// just applied only.
TEST_F(NamedColorListTest, BothSortMenusKeepTheirCheckMarksInStep)
{
    const std::pair<const char *, bool> commands[] = {
        {"SortbyHue1", false}, {"SortbyRed1", true}, {"SortbySimilarity1", true}, {"SortbyValue1", false}};
    for (const auto &[command, fromMainMenu] : commands) {
        QAction *chosen = fromMainMenu ? mainMenuItem(command) : action(command);
        chosen->trigger();
        const int key = chosen->data().toInt();
        for (const char *item : kSortItems) {
            EXPECT_EQ(action(item)->isChecked(), action(item)->data().toInt() == key) << command << " " << item;
            EXPECT_EQ(mainMenuItem(item)->isChecked(), action(item)->isChecked()) << command << " " << item;
        }
        EXPECT_EQ(names().sortKey(), key);
    }
}

// "AntiqueWhite" and "Antique white" share one value: a colour set by other
// means selects the earlier of the two; re-sorting keeps the last of them.
TEST_F(NamedColorListTest, SelectionFollowsTheColourAndSurvivesResorting)
{
    setColour({250, 235, 215});
    EXPECT_EQ(selectedName(), QStringLiteral("Antique white")); // a blank sorts before "W"
    EXPECT_EQ(list()->toolTip(), QStringLiteral("Antique white"));
    action("SortbyHue1")->trigger();
    const auto shown = names().rows();
    const auto last = std::ranges::find(shown.rbegin(), shown.rend(), RGBToColor(250, 235, 215), &RColor::Value);
    EXPECT_EQ(list()->currentIndex(), static_cast<int>(shown.rend() - last) - 1);
    EXPECT_EQ(rgb(), (Triple{250, 235, 215}));
    setColour({1, 2, 4}); // no name
    EXPECT_EQ(list()->currentIndex(), -1);
    EXPECT_EQ(list()->toolTip(), QString());
}

TEST_F(NamedColorListTest, SwitchingToHtmlDropsASelectionWithoutHtmlCounterpart)
{
    setColour({0x00, 0x48, 0xBA});
    EXPECT_EQ(selectedName(), QStringLiteral("Absolute Zero"));
    mainMenuItem("Showonlyhtmlcolors")->trigger();
    EXPECT_EQ(list()->count(), kHTMLColorCount);
    EXPECT_EQ(list()->currentIndex(), -1);
    EXPECT_EQ(rgb(), (Triple{0x00, 0x48, 0xBA}));
    EXPECT_EQ(window->namedColorList().caption()->text(), QStringLiteral("HTML"));
    EXPECT_TRUE(action("Showonlyhtmlcolors")->isChecked());
    EXPECT_TRUE(mainMenuItem("Showonlyhtmlcolors")->isChecked());
}

TEST_F(NamedColorListTest, FindClosestPicksDarkOrangeInTheHtmlList)
{
    action("Showonlyhtmlcolors")->trigger();
    setColour({255, 128, 0});
    const TColor before = colour();
    mainMenuItem("FindClosestColor1")->trigger();
    EXPECT_EQ(selectedName(), QStringLiteral("DarkOrange"));
    EXPECT_EQ(rgbEdits(), (Triple{255, 140, 0}));
    ASSERT_FALSE(undoStack().empty());
    EXPECT_EQ(undoStack().top(), before);
}

// A row chosen with the keyboard on the closed list becomes the colour, with an undo step.
TEST_F(NamedColorListTest, PickingARowSetsTheColourWithUndo)
{
    setColour({0x00, 0x48, 0xBA}); // "Absolute Zero", the first row
    const TColor before = colour();
    list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->currentIndex(), 1);
    EXPECT_EQ(colour(), names().rows()[1].Value);
    EXPECT_EQ(list()->toolTip(), QString::fromUtf8(names().rows()[1].Name.data()));
    ASSERT_FALSE(undoStack().empty());
    EXPECT_EQ(undoStack().top(), before);
}

} // namespace
} // namespace tintorello::test
