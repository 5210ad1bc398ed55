#pragma once
// The built demo data as its tests read it: the archives and the folder form, pictures found and
// decoded the way the game's picture loader does it, the compiled story and "config.xml".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "lib/combase/com_ptr.h"
#include "lib/xml_node.h"
#include "script/script_group.h"

namespace demo_test {

// "system.saf", "script.saf" or "sound.saf" of a data set folder: KOVANI_DEMO_DATA_DIR,
// KOVANI_DEMO_FOLDERS_DIR or KOVANI_BENCH_DATA_DIR.
ComPtr<IArchive> OpenArchive(std::string_view folder, std::string_view file);
// A folder of the folder form, such as "script/data".
ComPtr<IArchive> OpenFolder(std::string_view folder);
std::vector<uint8_t> FileBytes(std::string_view path);

struct Picture {
  ComPtr<DxDraw::DxSurface> surface;
  std::u16string file;  // the member it came from, with its suffix

  explicit operator bool() const { return static_cast<bool>(surface); }
  int32_t Width() const { return surface ? surface->GetWidth() : 0; }
  int32_t Height() const { return surface ? surface->GetRowCount() : 0; }
  // Pixels the picture leaves transparent (its alpha below one half), and whether every pixel is opaque.
  bool HasTransparency() const;
  bool IsOpaque() const;
  // Whether some pixel of the rectangle shows (is more than half opaque), and whether all of it
  // is fully transparent.
  bool ShowsIn(int32_t x, int32_t y, int32_t width, int32_t height) const;
  bool IsClearIn(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // The pixel bytes of the rectangle, row after row; empty when it does not lie inside the picture.
  std::vector<uint8_t> Pixels(int32_t x, int32_t y, int32_t width, int32_t height) const;
};

// The picture of a base name: the first of ".jpg", ".tif", ".png" and ".bmp" that the archive holds,
// decoded by the game's readers into a 32-bit surface. Empty when there is none or it does not decode.
Picture LoadPicture(IArchive* archive, std::u16string_view base);

// A member's bytes as text, and the text converted from code page 932.
std::string MemberText(IArchive* archive, std::u16string_view name);
std::u16string MemberTextUtf16(IArchive* archive, std::u16string_view name);

// The script compiled with the engine's compiler and "iv.txt" read into it; a failure to compile
// fails the test that asks for it.
std::unique_ptr<TextScript::ScriptStateGroup> CompileScript(IArchive* archive, std::u16string_view name);

std::unique_ptr<XML::Node> ReadConfig(IArchive* archive);
// The attribute's text, empty when the node has no such attribute.
std::u16string AttributeText(const XML::Node& node, std::u16string_view name);
// The numbers of a "%d,%d,..." attribute.
std::vector<int> AttributeNumbers(const XML::Node& node, std::u16string_view name);

// The layers that a GRP name of 7 or 9 characters composes: its base layer, then one per digit
// that is not '0', with that digit in its place and '0' in the others.
std::vector<std::u16string> GrpLayers(std::u16string_view name);

// The demo's archives, opened once per test; the variables that compiling registers are cleared
// after each test.
class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ComPtr<IArchive> system_, script_, sound_;
};

}  // namespace demo_test
