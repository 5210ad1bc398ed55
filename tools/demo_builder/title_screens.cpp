// The screens outside the story: the start-up logo "brand", the title picture "title/title" (its
// background and the normal and hover cells of the title, settings and extras menus), the manual's
// four pages "title/rm_base1" to "4" with their buttons "title/rm_parts", and the ending pictures
// "ed01" and on.
#include <QPainterPath>

#include <array>

#include "platform/format.h"
#include "tools/demo_builder/painting.h"
#include "tools/demo_builder/pictures.h"
#include "tools/demo_builder/scenery_parts.h"

namespace demo {
namespace {

// Turns fixed text, colours and a few layout values into the screens around the story, handed out
// as a list of jobs that each pair a picture name and a file format with the function that paints
// it. Most kinds of picture need only constants and the values captured in their job, but the
// title picture starts from a composite in the gallery, so its job is derived from the layers.
// Cell positions in the title sheet and the manual's button sheet are fixed here, and whatever
// draws those cells has to use the same sizes and pitches.
constexpr int kMenuWidth = 248;
constexpr int kMenuHeight = 40;
// Leaves 8 pixels between cells that are 40 high, so neighbouring rows do not touch.
constexpr int kMenuRowPitch = 48;
constexpr int kNormalTop = 608;
// Six rows of 48 from 608 end at 896, so the hover block starts right where the normal block
// stops. A seventh row would run into it unless this value and the height below grow too.
constexpr int kHoverTop = 896;
constexpr int kTitleHeight = kHoverTop + 6 * kMenuRowPitch;
const QColor kWarmText(255, 236, 200);

QImage PaintBrand() {
  return PaintScreen(true, [](QPainter& p) {
    PaintPaperLantern(p, QPointF(400, 240), 46, QColor(222, 80, 60), true);
    // Both text boxes span the whole screen width, so the words stay centred whatever width the
    // font gives them.
    DrawShadowedText(p, QRectF(0, 330, kScreenWidth, 60), Qt::AlignCenter, QStringLiteral("K O V A N I"), GothicFont(40, true),
                     QColor(250, 240, 226));
    DrawShadowedText(p, QRectF(0, 390, kScreenWidth, 30), Qt::AlignCenter, QStringLiteral("a small visual novel engine"),
                     GothicFont(16), QColor(170, 160, 150));
  });
}

// The gallery must already be able to supply the composite, which is why the job that ends up here
// is staged after the layers.
QImage PaintTitleBackground(const Gallery& gallery) {
  QImage image = ComposeComposite(gallery, u"EVA100000");
  QPainter p(&image);
  PrepareSmooth(p);
  // Darkens the top, from alpha 120 at the edge to nothing at y 260, so the pale lettering stands
  // out from the picture behind it.
  FillVertical(p, QRectF(0, 0, kScreenWidth, 260), {{0, QColor(0, 0, 0, 120)}, {1, QColor(0, 0, 0, 0)}});
  DrawGlow(p, QPointF(230, 120), 220, QColor(255, 170, 90, 50));
  DrawShadowedText(p, QRectF(40, 60, 460, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ヴェルブルックの灯り"),
                   MinchoFont(46, true), kWarmText, QColor(60, 20, 10, 200));
  DrawShadowedText(p, QRectF(46, 130, 460, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Vellbrook ― 灯流しの三日間"), MinchoFont(20), QColor(230, 220, 210));
  DrawShadowedText(p, QRectF(20, 560, 400, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KOVANI デモ"),
                   GothicFont(14), QColor(200, 200, 210));
  return image;
}

// The title picture: the background, then below it a row of cells per menu button at (column,
// 608 + 48 row) and their hover cells at (column, 896 + 48 row). Each cell holds the background
// of the place where its button stands, since the menus draw their cells as they are.
QImage PaintTitle(const Gallery& gallery, const Layout& layout) {
  struct Column {
    int x;
    std::array<const char*, 6> labels;  // by row; null where the menu has no button
  };
  // Columns start 256 apart and cells are 248 wide, which leaves the same 8 pixel gap as between
  // rows. The way out of each menu sits in the last row, so it keeps its place on screen from menu
  // to menu.
  static const Column kColumns[] = {
      {0, {"マニュアル", "はじめから", "つづきから", "せってい", "おまけ", "おわる"}},
      {256, {"システム設定", "サウンド設定", "主人公の名前", nullptr, nullptr, "もどる"}},
      {512, {"CGアルバム", "シーン回想", nullptr, nullptr, nullptr, "もどる"}},
  };
  // Kept as a separate image without buttons, because every cell below copies its patch from it.
  const QImage background = PaintTitleBackground(gallery);
  QImage image = NewCanvas(kScreenWidth, kTitleHeight, Qt::black);
  QPainter p(&image);
  PrepareSmooth(p);
  p.drawImage(0, 0, background);
  for (const Column& column : kColumns) {
    for (int row = 0; row < 6; ++row) {
      // A skipped cell stays black in the sheet, in both the normal and the hover block.
      if (!column.labels[row]) continue;
      // Does not depend on the column: the three menus stand on the same spot of the screen, so
      // cells of one row share one patch of background.
      const QRect place(layout.titleMenuX, layout.titleMenuY + row * kMenuRowPitch, kMenuWidth, kMenuHeight);
      for (const bool hover : {false, true}) {
        // For example, row 2 of the second column has its normal cell at (256, 608 + 96 = 704) and
        // its hover cell at (256, 896 + 96 = 992).
        const QRectF cell(column.x, (hover ? kHoverTop : kNormalTop) + row * kMenuRowPitch, kMenuWidth, kMenuHeight);
        p.drawImage(cell.topLeft(), background, place);
        PaintLabelButton(p, cell, QString::fromUtf8(column.labels[row]), hover, 22);
        if (hover) PaintPaperLantern(p, QPointF(cell.left() + 24, cell.center().y()), 9, QColor(222, 80, 60), true);
      }
    }
  }
  return image;
}

// Gives the bare page with its frame, heading and button bar; PaintManualPage then opens a second
// painter on the result to add the rows.
QImage PaintPaper(const QString& heading) {
  return PaintScreen(true, [&](QPainter& p) {
    FillVertical(p, QRectF(0, 0, kScreenWidth, kScreenHeight), {{0, QColor(246, 238, 220)}, {1, QColor(226, 212, 186)}});
    p.setPen(QPen(QColor(170, 130, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(16, 16, 768, 568), 18, 18);
    p.setPen(QPen(QColor(190, 150, 110), 1));
    p.drawRoundedRect(QRectF(24, 24, 752, 552), 14, 14);
    DrawShadowedText(p, QRectF(60, 44, 680, 56), Qt::AlignLeft | Qt::AlignVCenter, heading, MinchoFont(34, true),
                     QColor(90, 50, 30), QColor(255, 255, 255, 160));
    p.setPen(QPen(QColor(200, 110, 60), 2));
    p.drawLine(QPointF(60, 104), QPointF(740, 104));
    // The bar where the page's buttons go.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 50, 60));
    // Reaches from y 524 to 590 and, being translucent, tints the lower edges of both frames
    // instead of hiding them. The last text row ends at y 476, well above it.
    p.drawRoundedRect(QRectF(548, 524, 222, 66), 14, 14);
  });
}

// Give all six rows: an array filled only in part would hold null pointers, and the painter reads
// the first character of each key. A blank row is written as two empty strings.
struct ManualPage {
  const char* heading;
  std::array<std::pair<const char*, const char*>, 6> lines;  // what to press, and what it does
};

// The order here is the page order, and the number of entries sets both how many pages are made
// and the total printed at the foot of each.
const ManualPage kManual[] = {
    {"遊び方",
     {{{"左クリック・Enter", "文章を読み進めます"},
       {"右クリック・Esc", "ウィンドウを消して絵を眺めます"},
       {"Ctrl を押している間", "文字をすぐに表示します"},
       {"Shift を押している間", "文章を読み飛ばします"},
       {"選択肢", "左クリックで選びます"},
       {"行き先の地図", "行きたい場所を左クリック"}}}},
    {"ウィンドウのボタン",
     {{{"LOG", "これまでの会話を読み返します"},
       {"", "顔をクリックすると、声をもう一度"},
       {"SKIP", "文章を早送りします"},
       {"AUTO", "文章を自動で読み進めます"},
       {"Q.SAVE", "その場ですぐにセーブします"},
       {"Q.LOAD", "最後のクイックセーブから再開します"}}}},
    {"メニュー",
     {{{"セーブ・ロード", "ウィンドウのメニューからいつでも"},
       {"速さ", "文字・自動送り・描画の速さを選べます"},
       {"設定", "音量、文字の色、名前を変えられます"},
       {"Ctrl+Z", "読んでいるページの始めへ戻ります"},
       {"Alt+Enter", "全画面とウィンドウを切り替えます"},
       {"終了", "メニューの「終了」か、ウィンドウを閉じる"}}}},
    {"おまけ",
     {{{"CGアルバム", "見た絵を、もう一度ゆっくりと"},
       {"シーン回想", "心に残った場面を、もう一度"},
       {"結末", "灯流しの夜の結末は三つあります"},
       {"プロローグ", "一度読むと、次からは飛ばせます"},
       {"", ""},
       {"", "ヴェルブルックの夏を、どうぞごゆっくり。"}}}},
};

QImage PaintManualPage(int index) {
  const ManualPage& page = kManual[index];
  QImage image = PaintPaper(QString::fromUtf8(page.heading));
  QPainter p(&image);
  PrepareSmooth(p);
  for (size_t i = 0; i < page.lines.size(); ++i) {
    // Rows start 60 apart and are 40 high, so the six run from y 136 to 476.
    const double y = 136 + i * 60;
    const auto& [key, meaning] = page.lines[i];
    // An empty key drops only the coloured plate. The meaning is still drawn in its usual column,
    // so a row can carry on from the one above or close the page with a plain sentence.
    if (*key) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 110, 60, 60));
      p.drawRoundedRect(QRectF(60, y, 250, 40), 10, 10);
      DrawShadowedText(p, QRectF(60, y, 250, 40), Qt::AlignCenter, QString::fromUtf8(key), GothicFont(20, true),
                       QColor(110, 56, 30), QColor(255, 255, 255, 120));
    }
    DrawShadowedText(p, QRectF(330, y, 420, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(meaning),
                     GothicFont(20), QColor(60, 44, 36), QColor(255, 255, 255, 120));
  }
  DrawShadowedText(p, QRectF(60, 540, 200, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 / %2").arg(index + 1).arg(std::size(kManual)), GothicFont(16), QColor(120, 90, 70));
  return image;
}

// The manual's buttons, 50 x 50 cells: next at (0, 0), previous at (0, 56), close at (0, 112);
// their hover cells 56 to the right.
QImage PaintManualParts() {
  // Two cells of 50 with a gap of 6 make 106 across, and three cells with two gaps make 162 down.
  QImage image = NewCanvas(106, 162);
  QPainter p(&image);
  PrepareSmooth(p);
  for (int row = 0; row < 3; ++row) {
    for (int hover = 0; hover < 2; ++hover) {
      // The hover cell of the middle button, for example, is centred at (81, 81) and covers 56 to
      // 106 both ways. The circle reaches 22 from the centre with its outline, and the glow's
      // radius of 25 just meets the cell's edge.
      const QPointF centre(25 + hover * 56, 25 + row * 56);
      if (hover) DrawGlow(p, centre, 25, QColor(255, 190, 120, 180));
      p.setPen(QPen(QColor(110, 60, 30), 2));
      p.setBrush(hover ? QColor(236, 130, 70) : QColor(190, 120, 80));
      p.drawEllipse(centre, 21, 21);
      p.setPen(QPen(QColor(255, 246, 230), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      if (row == 2) {
        p.drawLine(centre + QPointF(-8, -8), centre + QPointF(8, 8));
        p.drawLine(centre + QPointF(-8, 8), centre + QPointF(8, -8));
      } else {
        // Mirrors one arrow for both buttons: the tip lies 6 to the right of the centre for next
        // and 6 to the left for previous.
        const double direction = row == 0 ? 1 : -1;
        p.drawPolyline(QPolygonF({centre + QPointF(-4 * direction, -9), centre + QPointF(6 * direction, 0),
                                  centre + QPointF(-4 * direction, 9)}));
      }
    }
  }
  return image;
}

QImage PaintEnding(const QStringList& lines, int seed) {
  return PaintScreen(true, [&](QPainter& p) {
    FillVertical(p, QRectF(0, 0, kScreenWidth, kScreenHeight), {{0, QColor(6, 8, 28)}, {1, QColor(40, 24, 50)}});
    PaintStars(p, QRectF(0, 0, kScreenWidth, 380), 160, static_cast<uint32_t>(seed));
    for (int i = 0; i < 9; ++i) PaintFloatingLantern(p, QPointF(60 + i * 85, 520 + (i % 2) * 18), 12 + (i % 3) * 3);
    // Lines are 52 apart, so going up 26 for each one centres the block on y 300. Two lines start
    // at 248; five start at 170 and end at 426, above the floating lanterns.
    const double top = 300 - lines.size() * 26;
    for (int i = 0; i < lines.size(); ++i)
      DrawShadowedText(p, QRectF(0, top + i * 52, kScreenWidth, 48), Qt::AlignCenter, lines[i],
                       MinchoFont(i == 0 ? 36 : 24, i == 0), kWarmText);
  });
}

}  // namespace

// The title job keeps a reference to the layout and reads the menu position only when it runs, so
// the layout must outlive the returned jobs. The names and the ending count are read at once.
std::vector<PictureJob> TitlePictures(const Layout& layout) {
  std::vector<PictureJob> jobs{
      Painted(u"brand", PictureFormat::kJpeg, false, PaintBrand),
      Derived(Stage::kFromLayers, u"title/title", PictureFormat::kPng, false,
              [&layout](const Gallery& gallery) { return PaintTitle(gallery, layout); }),
      Painted(u"title/rm_parts", PictureFormat::kPng, true, PaintManualParts),
  };
  // Names count from 1 while the table counts from 0. Formats alternate, so pages 1 and 3 are JPEG
  // and pages 2 and 4 are PNG.
  for (int page = 0; page < static_cast<int>(std::size(kManual)); ++page)
    jobs.push_back(Painted(platform::Format(u"title/rm_base%d", page + 1),
                           page % 2 ? PictureFormat::kPng : PictureFormat::kJpeg, false,
                           [page] { return PaintManualPage(page); }));
  const QString hero = QString::fromStdU16String(layout.heroFamilyName + u" " + layout.heroGivenName);
  const QStringList endings[] = {
      {QStringLiteral("ヴェルブルックの灯り"), QStringLiteral("― おしまい ―")},
      {QStringLiteral("登場人物"), QStringLiteral("灯　　　灯籠屋のひとり娘"), QStringLiteral("詩織　　時計屋の孫"),
       QStringLiteral("千代　　%1の祖母").arg(QString::fromStdU16String(layout.heroGivenName)),
       QStringLiteral("%1　夏休みに帰ってきた少年").arg(hero)},
      {QStringLiteral("物語も絵も音も、すべてプログラムで"), QStringLiteral("KOVANI デモ"),
       QStringLiteral("遊んでくれて、ありがとう。")},
  };
  static const PictureFormat kEndingFormats[] = {PictureFormat::kJpeg, PictureFormat::kBmp, PictureFormat::kPng};
  for (int i = 0; i < layout.endingCount; ++i) {
    // Texts and formats repeat after three endings: a fourth picture, "ed04", shows the first text
    // again as JPEG, but with seed 203 for its stars instead of 200. The lines are copied into the
    // job because the array is gone once this function returns.
    const QStringList lines = endings[i % 3];
    jobs.push_back(Painted(platform::Format(u"ed%02d", i + 1), kEndingFormats[i % 3], false,
                           [lines, i] { return PaintEnding(lines, 200 + i); }));
  }
  return jobs;
}

}  // namespace demo
