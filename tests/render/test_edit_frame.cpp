// An edit that draws its frame from a picture shows the same pixels as one
// the style draws at every paint: on a panel, idle and focused, at every
// device pixel ratio the suite runs at.

#include "render/edit_frame.h"
#include "render/look.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tintorello {
namespace {

// A panel as the window's, holding one edit with the given text.
struct EditOnPanel {
    explicit EditOnPanel(QWidget *window, int x)
        : panel(look::makePanel(window, "panel", QRect(x, 0, 120, 40))), edit(new QLineEdit(panel))
    {
        edit->setGeometry(8, 9, 88, 23);
        edit->setText(QStringLiteral("#4169E1"));
    }
    QImage picture() const { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QFrame *panel;
    QLineEdit *edit;
};

TEST(EditFrame, ThePictureShowsTheStylesOwnPixelsIdleAndFocused)
{
    QWidget window;
    window.resize(260, 40);
    EditOnPanel drawn(&window, 0), fromPicture(&window, 130);
    drawFrameFromPicture(fromPicture.edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QApplication::focusWidget()->clearFocus(); // the window gave the first edit the focus
    EXPECT_EQ(fromPicture.picture(), drawn.picture()) << "idle";
    drawn.edit->setFocus();
    const QImage drawnFocused = drawn.picture();
    fromPicture.edit->setFocus();
    EXPECT_NE(drawnFocused, drawn.picture()) << "the focus shows in the frame";
    EXPECT_EQ(fromPicture.picture(), drawnFocused) << "focused";
    EXPECT_TRUE(fromPicture.edit->testAttribute(Qt::WA_OpaquePaintEvent)) << "the panel is not painted behind it";
}

} // namespace
} // namespace tintorello
