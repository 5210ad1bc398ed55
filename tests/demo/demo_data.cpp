/*
 * Turns built archives and folders into values that tests can compare: decoded surfaces, raw
 * bytes, a compiled script, an XML tree. A member name goes through MemberBytes to its bytes, and
 * from there to a picture reader, the script compiler or the XML parser; PNG pictures are instead
 * loaded straight from the archive. Missing data mostly comes back as an empty value for the test
 * to judge, while CompileScript records a test failure itself. The fixture opens the archives
 * before each test and afterwards clears the global script variables that tests share.
 */
#include "demo/demo_data.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "dxdraw/files/surface_loaders.h"
#include "dxdraw/files/tiff_reader.h"
#include "dxdraw/files/bmp_file.h"
#include "lib/exception.h"
#include "lib/xml_document.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/utf8.h"
#include "script/variables.h"

namespace demo_test {
namespace {

std::u16string Path(std::string_view folder, std::string_view file) {
  return platform::Utf8ToUtf16(std::string(folder) + "/" + std::string(file));
}

// A member that does not load gives the same empty vector as a member of no bytes, so callers
// cannot tell the two apart.
std::vector<uint8_t> MemberBytes(IArchive* archive, std::u16string_view name) {
  uint32_t size = 0;
  const std::unique_ptr<uint8_t[]> data(LoadArchiveFile(archive, name, &size));
  return data ? std::vector<uint8_t>(data.get(), data.get() + size) : std::vector<uint8_t>();
}

// Decodes one picture file with the reader of its suffix, as the game's loader does.
DxDraw::DxSurface* Decode(IArchive* archive, const std::u16string& file, std::u16string_view suffix) {
  if (suffix == u".png") {
    // The surface is reference counted: on success its reference passes to the caller, which
    // LoadPicture puts in a ComPtr, and on failure it is released here.
    DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
    if (surface->Load(archive, file)) return surface;
    surface->Release();
    return nullptr;
  }
  const std::vector<uint8_t> bytes = MemberBytes(archive, file);
  if (suffix == u".jpg") return LoadJpegSurface(bytes.data(), bytes.size());
  std::vector<uint8_t> dib;
  // Both branches leave a DIB without a file header for LoadFromImage. A BMP no longer than its
  // file header leaves dib empty, which counts as a failed decode below.
  if (suffix == u".tif") dib = LoadTiffDib(bytes.data(), bytes.size());
  else if (bytes.size() > DxDraw::kBmpFileHeaderSize) dib.assign(bytes.begin() + DxDraw::kBmpFileHeaderSize, bytes.end());
  DxDraw::DxSurface* surface = DxDraw::CreateSurface(32);
  if (!dib.empty() && surface->LoadFromImage(dib.data(), dib.size())) return surface;
  surface->Release();
  return nullptr;
}

// Whether the test holds for the inverted alpha byte (0 opaque, 255 transparent) of some pixel of
// the rectangle, cut to the picture.
template <class Test>
bool AnyPixel(const DxDraw::DxSurface& surface, Test test, int32_t left = 0, int32_t top = 0,
              int32_t width = INT32_MAX / 2, int32_t height = INT32_MAX / 2) {
  // The default extent is half of INT32_MAX so that adding a small left or top cannot overflow. A
  // rectangle at 780 of width 48 in an 800 wide picture is scanned from 780 to 799.
  const int32_t right = std::min(surface.GetWidth(), left + width);
  const int32_t bottom = std::min(surface.GetRowCount(), top + height);
  for (int32_t y = std::max(0, top); y < bottom; ++y) {
    const uint8_t* row = surface.PixelPtr(0, y);
    for (int32_t x = std::max(0, left); x < right; ++x)
      if (test(row[4 * x + 3])) return true;
  }
  return false;
}

}  // namespace

ComPtr<IArchive> OpenArchive(std::string_view folder, std::string_view file) {
  return ComPtr<IArchive>(OpenSafArchive(Path(folder, file)));
}

ComPtr<IArchive> OpenFolder(std::string_view folder) {
  return ComPtr<IArchive>(OpenDirArchive(Path(KOVANI_DEMO_FOLDERS_DIR, folder)));
}

std::vector<uint8_t> FileBytes(std::string_view path) {
  return platform::ReadFileBytes(platform::Utf8ToUtf16(path)).value_or(std::vector<uint8_t>());
}

bool Picture::HasTransparency() const {
  return surface && AnyPixel(*surface, [](uint8_t inverted) { return inverted >= 128; });
}

bool Picture::IsOpaque() const {
  // Stricter than the negation of HasTransparency: an inverted alpha of 1 to 127 makes both return
  // false.
  return surface && !AnyPixel(*surface, [](uint8_t inverted) { return inverted != 0; });
}

bool Picture::ShowsIn(int32_t x, int32_t y, int32_t width, int32_t height) const {
  return surface && AnyPixel(*surface, [](uint8_t inverted) { return inverted < 128; }, x, y, width, height);
}

bool Picture::IsClearIn(int32_t x, int32_t y, int32_t width, int32_t height) const {
  // A rectangle wholly outside the picture has no pixel to test, so it counts as clear here and as
  // not showing in ShowsIn.
  return surface && !AnyPixel(*surface, [](uint8_t inverted) { return inverted != 255; }, x, y, width, height);
}

std::vector<uint8_t> Picture::Pixels(int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (!surface || x < 0 || y < 0 || x + width > Width() || y + height > Height()) return {};
  std::vector<uint8_t> pixels;
  for (int32_t row = y; row < y + height; ++row) {
    const uint8_t* p = surface->PixelPtr(x, row);
    // Rows are packed without padding, so the result holds width * height * 4 bytes and two cells
    // compare equal whatever their place in the picture.
    pixels.insert(pixels.end(), p, p + 4 * static_cast<size_t>(width));
  }
  return pixels;
}

Picture LoadPicture(IArchive* archive, std::u16string_view base) {
  for (const std::u16string_view suffix : {u".jpg", u".tif", u".png", u".bmp"}) {
    const std::u16string file = std::u16string(base) + std::u16string(suffix);
    // The first suffix found decides: if that member fails to decode, later suffixes are not
    // tried, and the result has a null surface but still names the file.
    if (archive->Exists(file)) return {ComPtr<DxDraw::DxSurface>(Decode(archive, file, suffix)), file};
  }
  return {};
}

std::string MemberText(IArchive* archive, std::u16string_view name) {
  const std::vector<uint8_t> bytes = MemberBytes(archive, name);
  return std::string(bytes.begin(), bytes.end());
}

std::u16string MemberTextUtf16(IArchive* archive, std::u16string_view name) {
  return platform::Cp932ToUtf16(MemberText(archive, name));
}

std::unique_ptr<TextScript::ScriptStateGroup> CompileScript(IArchive* archive, std::u16string_view name) {
  auto group = std::make_unique<TextScript::ScriptStateGroup>();
  // An exception becomes a non-fatal failure and the group is still returned, never null, holding
  // whatever was compiled before the error. If Compile throws, "iv.txt" is not read.
  try {
    group->Compile(MemberText(archive, name), platform::Utf16ToCp932(name));
    group->LoadIvTable(MemberText(archive, u"iv.txt"), u"iv.txt");
  } catch (const ExceptionHandle& error) {
    ADD_FAILURE() << platform::Utf16ToUtf8(error.Source()) << ":" << error.line << ": "
                  << platform::Utf16ToUtf8(error.Message());
  }
  return group;
}

std::unique_ptr<XML::Node> ReadConfig(IArchive* archive) {
  const std::string text = MemberText(archive, u"config.xml");
  return XML::ParseDocument(text.data(), text.size(), XML::kTrimLines);
}

std::u16string AttributeText(const XML::Node& node, std::u16string_view name) {
  const XML::Attribute* attribute = node.FindAttribute(name);
  return attribute ? attribute->value : std::u16string();
}

std::vector<int> AttributeNumbers(const XML::Node& node, std::u16string_view name) {
  const std::string text = platform::Utf16ToUtf8(AttributeText(node, name));
  std::vector<int> numbers;
  // Parsing stops at the first place without a number: "10,20" gives 10 and 20, but "10,,20" gives
  // only 10, because strtol consumes nothing at the second comma.
  for (const char* p = text.c_str(); *p;) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) break;
    numbers.push_back(static_cast<int>(value));
    p = *end == ',' ? end + 1 : end;
  }
  return numbers;
}

std::vector<std::u16string> GrpLayers(std::u16string_view name) {
  if (name.size() != 7 && name.size() != 9) return {};
  const std::u16string zeros(name.size() - 3, u'0');
  std::vector<std::u16string> layers{std::u16string(name.substr(0, 3)) + zeros};
  for (size_t i = 3; i < name.size(); ++i) {
    if (name[i] == u'0') continue;
    // Each layer starts from the base rather than from the layer before, so digits do not add up:
    // "A010203" gives "A010000", "A010200" and "A010003".
    std::u16string layer = layers.front();
    layer[i] = name[i];
    layers.push_back(layer);
  }
  return layers;
}

void DemoTest::SetUp() {
  system_ = OpenArchive(KOVANI_DEMO_DATA_DIR, "system.saf");
  script_ = OpenArchive(KOVANI_DEMO_DATA_DIR, "script.saf");
  sound_ = OpenArchive(KOVANI_DEMO_DATA_DIR, "sound.saf");
  // A fatal failure in SetUp keeps GoogleTest from running the test body, so tests can use the
  // three archives without checking them.
  ASSERT_TRUE(system_ && script_ && sound_) << "the demo's archives are not in " << KOVANI_DEMO_DATA_DIR;
}

void DemoTest::TearDown() {
  // The table is global to the process, so without this the variables of one test's script would
  // still be there when the next test compiles.
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  TextScript::ClearVariableSnapshot();
}

}  // namespace demo_test
