/*
 * Holds finished pictures by name, wraps painting functions as jobs, and composes screens from
 * stored layers. A composite name or character code is split into the names of its layers, which
 * are looked up in the gallery and drawn back to front. A layer must therefore be in the gallery
 * before a picture that uses it is painted; otherwise the lookup throws.
 */
#include "tools/demo_builder/catalogue.h"

#include <QPainter>

#include <stdexcept>

#include "platform/utf8.h"
#include "tools/demo_builder/painting.h"

namespace demo {

const QImage& Gallery::operator[](std::u16string_view name) const {
  const auto it = pictures_.find(name);
  if (it == pictures_.end()) throw std::runtime_error("no picture " + platform::Utf16ToUtf8(name));
  return it->second;
}

PictureJob Painted(std::u16string name, PictureFormat format, bool alpha, std::function<QImage()> paint) {
  // The wrapper drops the gallery, since these pictures depend on no other.
  return {std::move(name), format, alpha, Stage::kPainted,
          [paint = std::move(paint)](const Gallery&) { return paint(); }};
}

PictureJob Derived(Stage stage, std::u16string name, PictureFormat format, bool alpha,
                   std::function<QImage(const Gallery&)> paint) {
  return {std::move(name), format, alpha, stage, std::move(paint)};
}

// "BGA0120" gives "BGA0000", "BGA0100" and "BGA0020": each digit keeps its place. Any other length
// gives an empty list, which ComposeComposite turns into a black screen.
std::vector<std::u16string> CompositeLayerNames(std::u16string_view name) {
  if (name.size() != 7 && name.size() != 9) return {};
  const std::u16string base(name.substr(0, 3));
  const size_t digits = name.size() - 3;
  std::vector<std::u16string> layers{base + std::u16string(digits, u'0')};
  for (size_t i = 0; i < digits; ++i) {
    if (name[3 + i] == u'0') continue;
    std::u16string layer = base + std::u16string(digits, u'0');
    layer[3 + i] = name[3 + i];
    layers.push_back(layer);
  }
  return layers;
}

namespace {

void DrawLayer(QImage& screen, const QImage& layer, int x) {
  QPainter painter(&screen);
  painter.drawImage(x, 0, layer);
}

}  // namespace

QImage ComposeComposite(const Gallery& gallery, std::u16string_view name) {
  QImage screen = NewCanvas(kScreenWidth, kScreenHeight, Qt::black);
  for (const std::u16string& layer : CompositeLayerNames(name)) DrawLayer(screen, gallery[layer], 0);
  return screen;
}

void DrawCharacterCode(QImage& screen, const Gallery& gallery, std::u16string_view code, int x) {
  if (code.size() != 7) throw std::runtime_error("a character code has 7 characters: " + platform::Utf16ToUtf8(code));
  const std::u16string letter(code.substr(0, 1));
  // "A010203" draws "H010000" at the left edge, then "A000200" and "A000003" at x. A pair of "00"
  // leaves its layer out.
  const std::u16string_view background = code.substr(1, 2), body = code.substr(3, 2), face = code.substr(5, 2);
  if (background != u"00") DrawLayer(screen, gallery[u"H" + std::u16string(background) + u"0000"], 0);
  if (body != u"00") DrawLayer(screen, gallery[letter + u"00" + std::u16string(body) + u"00"], x);
  if (face != u"00") DrawLayer(screen, gallery[letter + u"0000" + std::u16string(face)], x);
}

}  // namespace demo
