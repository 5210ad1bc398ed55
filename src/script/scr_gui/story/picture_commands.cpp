// GRP, CHR and CHL: a picture composed, to be shown with the next text line or choice; GRP BLACK
// and WHITE turn the screen to the colour.
#include "lib/ascii_case.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/composite_picture.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/screen_fades.h"
#include "script/scr_gui/story/game_commands.h"
#include "script/scr_gui/story/scene_records.h"
#include "script/scr_gui/story/seen_pictures.h"
#include "script/statement_kind.h"

namespace {

constexpr uint8_t kCharacterShown = 1;
constexpr size_t kPictureBaseLength = 3;

// The screen changes first, by a cut or a fade as CutsAtOnce decides, and the records follow.
// Nothing is left pending, as the colour is already on the screen.
void TurnTo(bool white) {
  if (CutsAtOnce())
    CutToColour(white ? 0xFFFFFF : 0);
  else
    white ? FadeToWhite() : FadeToBlack();
  g_bgState.state = white ? kBackgroundWhite : kBackgroundBlack;
  g_chlState.state = 0;
}

}  // namespace

TextScript::ScriptStateNode* ExecuteGraphic(ScriptStateNode_App& node) {
  const std::u16string_view name = node.ArgText(0);
  if (EqualsIgnoringAsciiCase(name, u"BLACK") || EqualsIgnoringAsciiCase(name, u"WHITE")) {
    TurnTo(EqualsIgnoringAsciiCase(name, u"WHITE"));
    return node.Next();
  }
  WriteSceneRecord(g_bgState, kBackgroundComposite, name);
  // The new background replaces the whole scene, so the CHL record is switched off; left on, it
  // would describe a character that is no longer shown.
  g_chlState.state = 0;
  // Variants of a picture count as one: "ABC01" and "ABC02" are both remembered as "ABC". A name
  // shorter than three characters is taken whole.
  RememberSeenCg(name.substr(0, kPictureBaseLength));
  DrawCompositePicture(name);
  g_redrawFlags |= kPicturePending;
  return node.Next();
}

// CHR takes over the background record and switches CHL off, while CHL writes its own record and
// leaves g_bgState alone, so a background and a CHL character can be recorded together.
TextScript::ScriptStateNode* ExecuteCharacter(ScriptStateNode_App& node) {
  const std::u16string_view code = node.ArgText(0);
  if (node.kind == TextScript::kKindChr) {
    WriteSceneRecord(g_bgState, kBackgroundCharacter, code);
    g_chlState.state = 0;
  } else {
    WriteSceneRecord(g_chlState, kCharacterShown, code);
  }
  DrawCharacterPicture(code, node.kind == TextScript::kKindChr ? kCharacterKindChr : kCharacterKindChl);
  g_redrawFlags |= kPicturePending;
  return node.Next();
}
