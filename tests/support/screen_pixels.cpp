// Prints the colour of the X screen at each X,Y given, one "RRGGBB" a line: the end-to-end run
// checks what the program shows with it. With "--save FILE.png" first, the whole screen goes to
// that file too.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 2;
  const QImage shot = screen->grabWindow(0).toImage();
  int first = 1;
  if (argc >= 3 && std::strcmp(argv[1], "--save") == 0) {
    if (!shot.save(argv[2])) return 2;
    first = 3;
  }
  for (int i = first; i + 1 < argc; i += 2) {
    const int x = std::atoi(argv[i]);
    const int y = std::atoi(argv[i + 1]);
    if (!shot.valid(x, y)) return 2;
    std::printf("%06X\n", static_cast<unsigned>(shot.pixel(x, y) & 0xFFFFFF));
  }
  return 0;
}
