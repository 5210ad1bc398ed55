// The extras: the CG album's pages "title/cg_p1", "title/cg_p2", ... and the replay's pages
// "title/s_p1", ..., each the screen with the cells of its three buttons in a band below it;
// the thumbnail strips "title/cg_thumb1" and "title/s_thumb1" (a row per entry, by its global
// index, the normal cell on the left and the hover cell beside it, the locked picture in the row
// after the last entry); and the save thumbnails "thumb/" + the base of each GRP picture.
#include <QPainterPath>

#include "platform/format.h"
#include "tools/demo_builder/painting.h"
#include "tools/demo_builder/pictures.h"

namespace demo {
namespace {

constexpr int kPageHeight = 700;  // the screen, and the band of button cells below it

struct Extras {
  const ExtrasLayout* layout;
  std::u16string pagePrefix;  // "title/cg_p"
  std::u16string strip;       // "title/cg_thumb1"
  const char* heading;
};

QImage PageBackground(const Extras& extras, size_t page) {
  const ExtrasLayout& layout = *extras.layout;
  QImage image = NewCanvas(kScreenWidth, kScreenHeight, Qt::black);
  QPainter p(&image);
  PrepareSmooth(p);
  FillVertical(p, QRectF(0, 0, kScreenWidth, kScreenHeight), {{0, QColor(40, 30, 56)}, {1, QColor(96, 58, 60)}});
  for (int i = 0; i < 12; ++i) DrawGlow(p, QPointF(40 + i * 66, 580 - (i % 3) * 12), 50, QColor(255, 170, 90, 40));
  DrawShadowedText(p, QRectF(40, 30, 500, 56), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(extras.heading),
                   MinchoFont(34, true), QColor(255, 236, 200));
  DrawShadowedText(p, QRectF(560, 30, 200, 56), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 / %2").arg(page + 1).arg(layout.pages.size()), GothicFont(20), QColor(230, 220, 210));
  for (const ExtrasEntry& entry : layout.pages[page]) {
    const QRectF frame(entry.x - 6, entry.y - 6, layout.thumbWidth + 12, layout.thumbHeight + 12);
    p.setPen(QPen(QColor(255, 220, 170, 160), 1));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(frame, 8, 8);
  }
  return image;
}

QImage PaintPage(const Extras& extras, size_t page) {
  const QImage background = PageBackground(extras, page);
  QImage image = NewCanvas(kScreenWidth, kPageHeight, Qt::black);
  QPainter p(&image);
  PrepareSmooth(p);
  p.drawImage(0, 0, background);
  const std::pair<const AlbumButton*, const char*> buttons[] = {
      {&extras.layout->exit, "もどる"}, {&extras.layout->prev, "前へ"}, {&extras.layout->next, "次へ"}};
  for (const auto& [button, label] : buttons) {
    const QRect place(button->x, button->y, button->width, button->height);
    for (const bool hover : {false, true}) {
      const QRectF cell(hover ? button->hoverX : button->normalX, hover ? button->hoverY : button->normalY, button->width,
                        button->height);
      p.drawImage(cell.topLeft(), background, place);
      PaintLabelButton(p, cell, QString::fromUtf8(label), hover, 20);
    }
  }
  return image;
}

QImage SceneShot(const Gallery& gallery, const Layout& layout, const std::vector<PictureCommand>& commands) {
  QImage screen = NewCanvas(kScreenWidth, kScreenHeight, Qt::black);
  for (const PictureCommand& command : commands) {
    if (command.kind == 2) {
      screen = ComposeComposite(gallery, command.argument);
    } else {
      if (command.kind == 3) screen.fill(Qt::black);
      DrawCharacterCode(screen, gallery, command.argument, layout.PositionOf(command.kind, command.argument[0]));
    }
  }
  return screen;
}

void PaintThumb(QPainter& p, const QRectF& cell, const QImage& shot, const QString& caption, bool hover) {
  // The cells touch: the hover frame's wide pen must not reach into the normal cell beside it.
  p.save();
  p.setClipRect(cell);
  p.drawImage(cell, shot);
  if (!caption.isEmpty()) {
    const QRectF band(cell.left(), cell.bottom() - 26, cell.width(), 26);
    p.fillRect(band, QColor(0, 0, 0, 140));
    DrawShadowedText(p, band, Qt::AlignCenter, caption, MinchoFont(16), QColor(255, 246, 230));
  }
  if (hover) p.fillRect(cell, QColor(255, 230, 180, 50));
  p.setPen(QPen(hover ? QColor(255, 200, 120) : QColor(60, 40, 30), hover ? 4 : 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(cell.adjusted(1, 1, -1, -1));
  p.restore();
}

QImage PaintLocked(int width, int height) {
  QImage image = NewCanvas(width, height, QColor(30, 26, 40));
  QPainter p(&image);
  PrepareSmooth(p);
  p.setPen(QPen(QColor(90, 80, 100), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, width - 2, height - 2));
  DrawShadowedText(p, QRectF(0, 0, width, height), Qt::AlignCenter, QStringLiteral("？"), MinchoFont(48, true),
                   QColor(120, 110, 130));
  return image;
}

// What an entry's cell shows: the album an entry's last (fullest) picture, the replay its scene's
// first picture with the scene's title.
using EntryShot = std::function<QImage(const Gallery&, const ExtrasEntry&)>;

QImage PaintStrip(const Gallery& gallery, const ExtrasLayout& layout, const EntryShot& shot, bool captions) {
  const int rows = static_cast<int>(layout.EntryCount()) + 1;
  QImage image = NewCanvas(layout.pitchX + layout.thumbWidth, rows * layout.pitchY, Qt::black);
  QPainter p(&image);
  PrepareSmooth(p);
  int row = 0;
  for (const auto& page : layout.pages) {
    for (const ExtrasEntry& entry : page) {
      const QImage picture = shot(gallery, entry);
      const QString caption = captions ? QString::fromStdU16String(entry.text) : QString();
      for (const bool hover : {false, true})
        PaintThumb(p, QRectF(hover ? layout.pitchX : 0, row * layout.pitchY, layout.thumbWidth, layout.thumbHeight),
                   picture, caption, hover);
      ++row;
    }
  }
  p.drawImage(0, row * layout.pitchY, PaintLocked(layout.thumbWidth, layout.thumbHeight));
  return image;
}

std::u16string LastPicture(const std::u16string& list) {
  const size_t comma = list.rfind(u',');
  return comma == std::u16string::npos ? list : list.substr(comma + 1);
}

void AddExtras(std::vector<PictureJob>& jobs, const Extras& extras, const EntryShot& shot, bool captions) {
  for (size_t page = 0; page < extras.layout->pages.size(); ++page)
    jobs.push_back(Derived(Stage::kFromLayers, platform::Format(u"%s%d", extras.pagePrefix, static_cast<int>(page + 1)),
                           page % 2 ? PictureFormat::kPng : PictureFormat::kJpeg, false,
                           [extras, page](const Gallery&) { return PaintPage(extras, page); }));
  jobs.push_back(Derived(Stage::kFromLayers, extras.strip, PictureFormat::kPng, false, [extras, shot, captions](const Gallery& gallery) {
    return PaintStrip(gallery, *extras.layout, shot, captions);
  }));
}

}  // namespace

std::vector<PictureJob> ExtrasPictures(const Layout& layout) {
  std::vector<PictureJob> jobs;
  AddExtras(jobs, {&layout.album, u"title/cg_p", u"title/cg_thumb1", "CG アルバム"},
            [](const Gallery& gallery, const ExtrasEntry& entry) {
              return ComposeComposite(gallery, LastPicture(entry.text));
            },
            false);
  AddExtras(jobs, {&layout.replay, u"title/s_p", u"title/s_thumb1", "シーン回想"},
            [&layout](const Gallery& gallery, const ExtrasEntry& entry) {
              const auto it = layout.labelPictures.find(entry.flag);
              if (it == layout.labelPictures.end()) throw std::runtime_error("a replayed scene without its label");
              return SceneShot(gallery, layout, it->second);
            },
            true);
  // A save of a GRP picture shows the thumbnail of its base: the base layer, small.
  bool tiff = true;
  for (const auto& [base, name] : layout.compositeNames) {
    std::u16string baseLayer = name;
    std::fill(baseLayer.begin() + 3, baseLayer.end(), u'0');
    jobs.push_back(Derived(Stage::kFromLayers, u"thumb/" + base, tiff ? PictureFormat::kTiff : PictureFormat::kPng, false,
                           [baseLayer](const Gallery& gallery) { return ScaledTo(gallery[baseLayer], 140, 105); }));
    tiff = !tiff;
  }
  return jobs;
}

}  // namespace demo
