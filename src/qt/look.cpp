#include "qt/look.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <string>

#include "app/layout.h"
#include "qt/text_adapters.h"
#include "qt/text_codec.h"
#include "toolkit/caption.h"

namespace blitedit::qt {

namespace {

// The caption as a label shows it: with its access key underlined, or as plain lines.
void ShowOnLabel(QLabel& label, const std::string& caption) {
  const Caption read = ReadCaption(caption);
  if (read.keyAt != Caption::kNoKey) {
    label.setTextFormat(Qt::RichText);
    label.setText(CaptionToRichText(caption));
  } else {
    label.setTextFormat(Qt::PlainText);
    label.setText(ToDisplayLines(read.shown));
  }
}

// Measured on widgets of the kinds the adapters make, unshown, in the application's style.
bool Fits(const ControlLayout& entry, const QFont& font) {
  const std::string caption(entry.caption);
  const Geometry& room = entry.place;
  switch (entry.kind) {
    case ControlKind::kLabel: {
      QLabel label;
      label.setFont(font);
      label.setWordWrap(entry.wordWrap);
      auto fits = [&](const std::string& text) {
        ShowOnLabel(label, text);
        if (entry.wordWrap) return label.heightForWidth(room.width) <= room.height;
        const QSize need = label.sizeHint();
        return need.width() <= room.width && need.height() <= room.height;
      };
      if (!fits(caption)) return false;
      if (entry.wordWrap) {
        for (const char* help : HelpTexts()) {
          if (!fits(help)) return false;
        }
      }
      return true;
    }
    case ControlKind::kCheckBox: {
      QCheckBox box(ToQString(caption));
      box.setFont(font);
      return box.sizeHint().width() <= room.width;
    }
    case ControlKind::kButton: {
      if (!entry.picture.empty()) return true;
      const QFontMetrics metrics(font);
      return metrics.horizontalAdvance(ToQString(ReadCaption(caption).shown)) + 8 <= room.width &&
             metrics.height() + 6 <= room.height;
    }
    default:
      return true;
  }
}

}  // namespace

bool EveryCaptionFitsIn(const QFont& font) {
  for (const auto& layout : {kBlittersLayout, kChooseDirLayout}) {
    for (const ControlLayout& entry : layout) {
      if (!entry.caption.empty() && !Fits(entry, font)) return false;
    }
  }
  return true;
}

QFont WindowFont() {
  static const QFont chosen = [] {
    // DejaVu Sans Condensed (fonts-dejavu-extra) at 10 pixels is as wide as the 8-point system
    // font that the layout was measured in: "Choose the directory which contains Vuno" needs
    // 189 of its 201 pixels, and the longest help text 288 of the help label's 313. Another
    // font in its place (DejaVu Sans where only fonts-dejavu-core is installed) is wider.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    for (int pixels = 10; pixels >= 7; --pixels) {
      font.setPixelSize(pixels);
      if (EveryCaptionFitsIn(font)) break;
    }
    return font;
  }();
  return chosen;
}

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("blitedit"));
  // The desktop entry's id: the Wayland app_id, so that a dock shows the entry's name and icon
  // for the windows. On X11 the class of WM_CLASS is the application's name, which the entry
  // names as its StartupWMClass.
  QGuiApplication::setDesktopFileName(QStringLiteral(BLITEDIT_APP_ID));
  // No display name: on X11 and Wayland Qt appends it to every window title that does not end
  // with it ("Choose Vuno Directory — Vuno Blit Mode Editor"), and each window's title is
  // exactly its own. A box without a title of its own shows kAppName (qt_dialogs.cpp).
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  app.setFont(WindowFont());
  app.setQuitOnLastWindowClosed(false);  // the program ends by its own rules
}

}  // namespace blitedit::qt
