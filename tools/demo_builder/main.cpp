// demo_builder: draws, synthesises and packs the demo game's data.
//   demo_builder DEMO_FOLDER BUILD_FOLDER
// reads the story and the screen layout from DEMO_FOLDER (demo/ of the source tree) and writes the
// data sets under BUILD_FOLDER (see data_sets.h).
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "tools/demo_builder/data_sets.h"
#include "tools/demo_builder/painting.h"

namespace {

// Qt's own notes (its runtime folder, font fallbacks) are no concern of the build; only its
// critical messages are shown.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "demo_builder: %s\n", message.toLocal8Bit().constData());
}

// The pictures' text is drawn with the IPA fonts; without them every build would draw other text.
void CheckFonts() {
  for (const QFont& font : {demo::GothicFont(16), demo::MinchoFont(16)}) {
    if (QFontInfo(font).family() != font.family())
      throw std::runtime_error("the font " + font.family().toStdString() + " is not installed (fonts-ipafont)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: demo_builder DEMO_FOLDER BUILD_FOLDER\n", stderr);
    return 2;
  }
  // Pictures are painted off screen, whatever display the build runs under.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  QGuiApplication application(argc, argv);
  try {
    CheckFonts();
    demo::BuildDataSets(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demo_builder: %s\n", error.what());
    return 1;
  }
  return 0;
}
