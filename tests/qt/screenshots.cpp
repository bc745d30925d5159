// qt_screenshots DIR: pictures of both windows and of each message-box style, drawn on the
// offscreen platform, for a person to look at; it checks nothing. Exits non-zero when a
// picture cannot be made or saved.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frm_blitters.h"
#include "app/frm_choose_dir.h"
#include "qt/form_window.h"
#include "qt/look.h"
#include "qt/program.h"
#include "qt/qt_dialogs.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/texts.h"

namespace {

QString outDir;
// Each picture that could not be made adds one here, and main's exit code comes from it, so one
// failed picture does not stop the others.
int failures = 0;

// Waits until the widget is on the offscreen screen, lets pending events run so its last changes
// are painted, then saves a PNG named after `name` in outDir. It prints the path on success. A
// failure is counted, and the caller goes on with the next picture.
void Shoot(QWidget& w, const char* name) {
  if (!QTest::qWaitForWindowExposed(&w)) {
    std::fprintf(stderr, "qt_screenshots: %s was never shown\n", name);
    ++failures;
    return;
  }
  QApplication::processEvents();
  const QString path = outDir + QChar('/') + QString::fromLatin1(name) + QStringLiteral(".png");
  if (!w.grab().save(path)) {
    std::fprintf(stderr, "qt_screenshots: cannot write %s\n", path.toLocal8Bit().constData());
    ++failures;
    return;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  // This must be set before QApplication is built, because the platform plugin is chosen when the
  // application is constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  blitedit::qt::SetUpApplication(app);
  // The usage is checked after QApplication is built, because QApplication takes argc by reference
  // and removes the options it recognises, so Qt options may precede DIR.
  if (argc != 2) {
    std::fprintf(stderr, "usage: qt_screenshots DIR\n");
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  // The result is not checked. A directory that cannot be made shows up later as a save failure in
  // Shoot.
  QDir().mkpath(outDir);

  blitedit::testing::TempDir dir("blitedit-shots");
  std::filesystem::copy_file(BLITEDIT_EXAMPLE, dir / "Vuno.blt");
  blitedit::ScriptedDialogs dialogs;
  // Both start-up places are the temporary directory that holds the copy of the sample.
  blitedit::qt::Program program(blitedit::StartUpPlaces{dir.path(), dir.path()}, dialogs);
  blitedit::frmBlitters& editor = program.editor;
  blitedit::qt::FormWindow& window = program.window;
  program.Start();
  window.activateWindow();
  Shoot(window, "editor");
  // The mouse move over the list's corner brings up the help pictured as editor-blitter-help.
  editor.lstModes.SetListIndex(4);  // the mode with comments
  editor.lstBlitters_MouseMove(0, 0, 1, 1);
  Shoot(window, "editor-blitter-help");

  // The chooser gets a FormWindow of its own, built on its form. It is hidden again after its
  // picture.
  blitedit::frmChooseDir chooser(dialogs, editor, dir.path());
  blitedit::qt::FormWindow chooserWindow(chooser.form);
  chooser.form.Show();
  Shoot(chooserWindow, "chooser");
  chooser.form.Hide();

  // Each entry pairs a style made of mb flags, a text, and the file name of its picture.
  const struct {
    int style;
    std::string text;
    const char* name;
  } boxes[] = {
      {blitedit::mb::kOkOnly, blitedit::testing::kNotFound, "msgbox-0"},
      {blitedit::mb::kCritical,
       "Error on blitter line: 'fancy' is not a valid blitter name.\r\n\r\nUsing 'normal' "
       "blitter.",
       "msgbox-16"},
      {blitedit::mb::kYesNo + blitedit::mb::kQuestion, "Are you sure you want to delete this mode?",
       "msgbox-36"},
  };
  for (const auto& b : boxes) {
    // The box is shown without exec(), so no nested event loop blocks Shoot from grabbing it. The
    // unique_ptr deletes it at the end of each pass.
    std::unique_ptr<QMessageBox> box(blitedit::qt::QtDialogs::BuildMessageBox(b.text, b.style, ""));
    box->show();
    Shoot(*box, b.name);
  }
  return failures == 0 ? 0 : 1;
}
