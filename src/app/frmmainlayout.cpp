// The main window's layout: the resize steps, LayoutMainWindow and the bottom labels.
#include "app/frmmain.h"
#include "app/launcherart.h"
#include "app/mainwindowart.h"
#include "app/mainwindowgeometry.h"
#include "ui/clicklabel.h"
#include "ui/picturebutton.h"

#include <QLabel>
#include <QResizeEvent>

using namespace MainGeometry;

// Sets the look first and the geometry after. It fills the four panels with the panel colour,
// gives every bottom link the link colour and shows the store. Then comes the layout: the title
// band is placed before LayoutMainWindow because that method reads the band's width. m_icoFrm is
// placed last.
void frmMain::applyStartupLook()
{
    for (QWidget *w :
         {m_main, m_contect, static_cast<QWidget *>(m_boxMain), static_cast<QWidget *>(m_icoFrm)})
        fill(w, MainWindowArt::panelPink);
    for (ClickLabel *label : m_labCt) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, MainWindowArt::linkText);
        label->setPalette(p);
    }
    showStore();
    layoutTitleBand();
    LayoutMainWindow();
    place(m_icoFrm, icoFrmPlacement());
}

void frmMain::layoutTitleBand()
{
    // The band is worked out in twips from the window's width, and place() takes those twip
    // rectangles.
    const TitleBand t = titleBandLayout(toTwips(width()));
    place(m_titleBand, t.band);
    place(m_logo[1], t.logo1);
    place(m_logo[2], t.logo2);
    place(m_logo[3], t.logo3);
}

void frmMain::LayoutMainWindow()
{
    // Reads m_titleBand's current width, so layoutTitleBand has to run first or the caption
    // buttons follow a stale band.
    const MainWindowLayout l =
        mainWindowLayout(toTwips(width()), toTwips(height()), toTwips(m_titleBand->width()));
    place(m_caption[MainRules::captionHelp], l.help);
    place(m_caption[MainRules::captionClose], l.close);
    place(m_caption[MainRules::captionMaximise], l.maximise);
    place(m_caption[MainRules::captionMinimise], l.minimise);
    place(m_main, l.main);
    place(m_boxMain, l.boxMain);
    place(m_contect, l.contect);
    // Two rules, each one pixel tall and stacked one pixel apart, given in twips through
    // twipsPerPixel.
    place(m_line2, {0, 0, l.lineLength, twipsPerPixel});
    place(m_line1, {0, twipsPerPixel, l.lineLength, twipsPerPixel});
    place(m_bottomLab1, l.bottomLab1);
    place(m_bottomLab2, l.bottomLab2);
    // Between the menu link and the links on the right.
    const int left = m_bottomLab1->geometry().right() + 1;
    m_storeLabel->setGeometry(left, m_bottomLab1->y(), m_bottomLab2->x() - left,
                              m_bottomLab1->height());
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    // The base handler runs before the re-layout, and the re-layout runs in the same order as
    // applyStartupLook.
    QWidget::resizeEvent(event);
    layoutTitleBand();
    LayoutMainWindow();
    showCaption(MainRules::captionMaximise, false);
    update();
    // The minimum size is the window's own minimumSize, so nothing is left to do here.
}

// The labels keep their font's size; the right-hand ones stand flush with the panel's right
// edge, each after its glyph.
void frmMain::placeBottomLabels()
{
    using namespace LauncherArt;
    // The labels are sized to their text first, because every position below is computed from
    // their widths.
    for (ClickLabel *label : m_labCt)
        label->adjustSize();
    // Moves a label to column x, centres it vertically in the panel and returns its new rectangle,
    // which tells bottomPanelPicture where to draw the glyph.
    const auto centred = [](ClickLabel *label, int x, int panelHeight) {
        label->move(x, (panelHeight - label->height()) / 2);
        return label->geometry();
    };
    // Room kept to the left of each label for its glyph and the gap before the text.
    const int lead = bottomGlyphSize + bottomGlyphGap;
    const qreal ratio = devicePixelRatioF();
    m_bottomLab1->setPicture(bottomPanelPicture(
        m_bottomLab1->size(),
        {{centred(m_labCt[0], lead + 2, m_bottomLab1->height()), Glyph::Gear}}, ratio));

    const int spacing = 18;
    const struct {
        ClickLabel *label;
        Glyph glyph;
    } right[] = {{m_labCt[2], Glyph::Phone}, {m_labCt[3], Glyph::Shop}, {m_labCt[1], Glyph::Home}};
    QList<BottomItem> items;
    // Example with panel width 400, a 50-wide Phone label and lead L: Phone goes at x = 346, and
    // the next label's right edge ends at 346 - L - 18.
    int x = m_bottomLab2->width() - 4;
    for (const auto &item : right) {
        // A hidden label takes no room, so the visible ones close up against the right edge.
        if (item.label->isHidden())
            continue;
        x -= item.label->width();
        items.prepend({centred(item.label, x, m_bottomLab2->height()), item.glyph});
        x -= lead + spacing;
    }
    m_bottomLab2->setPicture(bottomPanelPicture(m_bottomLab2->size(), items, ratio));
}
