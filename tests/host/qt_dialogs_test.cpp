// Every dialog of the program, shown through the Qt backend with real
// widgets, against the host's own rendering of the same dialog (the one the
// headless snapshots show): each item in the same rectangle, and the two
// pictures alike but for text antialiasing. Also the German texts of Qt's
// own message boxes and file dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTreeView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/host.h"
#include "host/qt/qt_backend.h"
#include "host/resource_types.h"

namespace {

std::string SnapshotPath(const std::string& name) {
  const char* dir = std::getenv("SKAT_SNAPSHOT_DIR");
  return std::string(dir && *dir ? dir : SKAT_DEFAULT_SNAPSHOT_DIR) + "/" + name;
}

struct Difference {
  int pixels = 0;     // pixels that differ clearly
  double mean = 0;    // mean difference per channel, 0..255
  QImage picture;     // the differing pixels in red
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  QImage x = a.convertToFormat(QImage::Format_RGB32);
  QImage y = b.convertToFormat(QImage::Format_RGB32);
  d.picture = QImage(x.size(), QImage::Format_RGB32);
  d.picture.fill(Qt::white);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)), db = std::abs(qBlue(p) - qBlue(q));
      sum += dr + dg + db;
      if (std::max({dr, dg, db}) > 64) {
        ++d.pixels;
        d.picture.setPixel(col, row, qRgb(220, 0, 0));
      }
    }
  }
  d.mean = sum / (3.0 * std::max(1, x.width() * x.height()));
  return d;
}

class QtDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    host::qt::Start(argc_, argv_);
    host::WindowClass c;
    c.name = "DialogsMain";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(host::RegisterClass(c));
    main_ = host::CreateWindow("DialogsMain", "Mirvol`s Skat", host::kWsOverlapped | host::kWsVisible,
                               host::Rect::FromSize(0, 0, 1024, 768));
    ASSERT_NE(main_, 0u);
  }
  void TearDown() override { host::Shutdown(); }

  // Fills the items so that every kind shows something of its own.
  static void Fill(host::WindowId dialog, const host::res::DialogTemplate& t) {
    int n = 0;
    for (const host::res::DialogItem& item : t.items) {
      host::WindowId w = 0;
      for (host::WindowId child : host::GetChildren(dialog)) {
        if (host::GetItemId(child) == item.id && item.id > 0) w = child;
      }
      if (!w) continue;
      ++n;
      switch (item.kind) {
        case host::res::ItemKind::ComboBox:
          for (const char* e : {"Franz\xF6sisch", "Deutsch", "Turnierbild"}) host::AddEntry(w, e);
          host::SetSelection(w, n % 3);
          break;
        case host::res::ItemKind::CheckBox:
        case host::res::ItemKind::RadioButton:
          host::SetItemCheck(w, n % 2);
          break;
        case host::res::ItemKind::EditField:
          host::SetWindowText(w, n % 2 ? "20" : "Pfennig");
          break;
        default:
          break;
      }
      // Hidden items (the table's buttons wait for their phase) show here.
      host::ShowWindow(w, host::Show::Show);
    }
  }

  int argc_ = 1;
  char name_[20] = "host_qt_dialogs";
  char* argv_[2] = {name_, nullptr};
  host::WindowId main_ = 0;
};

TEST_F(QtDialogs, EveryDialogLooksAsTheHostDrawsIt) {
  const host::res::Bundle& bundle = host::res::ProgramResources();
  ASSERT_FALSE(bundle.dialogs.empty());
  for (const host::res::DialogTemplate& t : bundle.dialogs) {
    SCOPED_TRACE("dialog " + std::to_string(t.id));
    host::WindowId dialog = host::CreateDialog(t, main_, [](host::WindowId, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
      return m == host::kMsgInitDialog ? 1 : 0;
    });
    ASSERT_NE(dialog, 0u);
    Fill(dialog, t);
    host::ShowWindow(dialog, host::Show::Show);
    host::RunLoopFor(30);
    host::qt::ProcessQtEvents(30);

    QWidget* widget = host::qt::WidgetFor(dialog);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    // The item widgets lie where the host has its items.
    const host::Point origin = host::ClientToScreen(dialog, {0, 0});
    int items = 0;
    for (host::WindowId child : host::GetChildren(dialog)) {
      QWidget* w = host::qt::WidgetFor(child);
      ASSERT_NE(w, nullptr);
      const host::Rect r = host::GetWindowRect(child).Offset(-origin.x, -origin.y);
      EXPECT_EQ(w->geometry(), QRect(r.left, r.top, r.Width(), r.Height()))
          << "item " << host::GetItemId(child) << " \"" << host::GetWindowText(child) << "\"";
      EXPECT_TRUE(w->isVisible());
      ++items;
    }
    EXPECT_EQ(items, int(t.items.size()));

    // The two pictures of the client area.
    const host::Rect client = host::GetClientRect(dialog);
    // A top-level dialog shows its client area on a child of its window.
    QWidget* surface = widget;
    if (widget->isWindow()) {
      surface = nullptr;
      for (QObject* o : widget->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->geometry().size() == QSize(client.Width(), client.Height())) surface = w;
      }
    }
    ASSERT_NE(surface, nullptr);
    const QImage shown = surface->grab().toImage();
    const QImage drawn = host::RenderWindow(dialog);
    ASSERT_EQ(shown.size(), drawn.size());
    const Difference d = Compare(shown, drawn);
    const std::string stem = "host_qt_dialog_" + std::to_string(t.id);
    shown.save(QString::fromStdString(SnapshotPath(stem + "_qt.png")), "PNG");
    drawn.save(QString::fromStdString(SnapshotPath(stem + "_host.png")), "PNG");
    d.picture.save(QString::fromStdString(SnapshotPath(stem + "_difference.png")), "PNG");
    // Text edges may differ by a little; a moved or missing item would not.
    EXPECT_LE(d.pixels, shown.width() * shown.height() / 500) << stem;
    EXPECT_LT(d.mean, 1.0) << stem;
    host::DestroyWindow(dialog);
  }
}

// Qt's own boxes speak German whatever the locale of the test run.
TEST_F(QtDialogs, MessageBoxButtonsAreGerman) {
  QStringList texts;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (!box || !box->isVisible()) continue;
      look.stop();
      for (QAbstractButton* b : box->buttons()) texts << b->text().remove(QLatin1Char('&'));
      box->button(QMessageBox::Cancel)->click();
    }
  });
  look.start(20);
  host::Answer a = host::MessageBox(main_, "Soll das Spiel gespeichert werden?", "Skat", host::Buttons::YesNoCancel,
                                    host::Icon::Question);
  EXPECT_EQ(a, host::Answer::Cancel);
  EXPECT_TRUE(texts.contains(QStringLiteral("Ja"))) << texts.join(',').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Nein"))) << texts.join(',').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Abbrechen"))) << texts.join(',').toStdString();
}

// Runs a dialog of one editing field (101), "Eintritt" (7, the default
// button) and "Zurück" (2); once its widgets show, `type` gets the focused
// field. Returns the dialog's result (-5 when the keys never answered it)
// and, in `typed`, the field's text when a button ended it.
int RunEditDialog(host::WindowId owner, const std::function<void(QLineEdit*)>& type, std::string& typed) {
  using host::res::DialogItem;
  using host::res::ItemKind;
  static const DialogItem items[] = {
      {101, ItemKind::EditField, "", host::res::kStyleVisible | host::res::kStyleTabStop | host::res::kStyleBorder, 8, 8,
       80, 12},
      {7, ItemKind::DefaultPushButton, "Eintritt", host::res::kStyleVisible | host::res::kStyleTabStop, 8, 30, 50, 14},
      {2, ItemKind::PushButton, "Zur\xFC" "ck", host::res::kStyleVisible | host::res::kStyleTabStop, 64, 30, 50, 14},
  };
  static const host::res::DialogTemplate t{
      9001, "Eintritt", host::res::kStyleCaption | host::res::kStyleModalFrame, 0, 0, 130, 52, "", 8, items};
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* top = nullptr;
    QLineEdit* edit = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowTitle() == QStringLiteral("Eintritt")) top = w;
    }
    if (top != nullptr) edit = top->findChild<QLineEdit*>();
    if (edit == nullptr) return;
    look.stop();
    top->activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    type(edit);
  });
  look.start(20);
  // Should the keys not reach the dialog, it is ended from outside (-5)
  // instead of waiting for ever.
  host::WindowId shown = 0;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (shown != 0 && host::IsWindow(shown)) {
      host::EndDialog(shown, -5);
      host::PostMessage(0, host::kMsgNull, 0, 0);  // the loop looks again
    }
  });
  guard.start(5000);
  return host::RunModalDialog(t, owner, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
    if (m == host::kMsgInitDialog) {
      shown = d;
      return 1;
    }
    if (m == host::kMsgCommand && (host::LowWord(wp) == 7 || host::LowWord(wp) == 2)) {
      typed = host::GetItemText(d, 101);
      host::EndDialog(d, host::LowWord(wp));
      return 1;
    }
    return 0;
  });
}

void SendKey(QWidget* to, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &release);
}

// Return typed in an editing field presses the dialog's default button and
// Escape cancels it, as on the desktop; the text typed before stays.
TEST_F(QtDialogs, ReturnAndEscapeInAnEditingFieldAnswerTheDialog) {
  struct Case {
    Qt::Key key;
    int result;
  };
  for (const Case& c : {Case{Qt::Key_Return, 7}, Case{Qt::Key_Enter, 7}, Case{Qt::Key_Escape, 2}}) {
    SCOPED_TRACE(int(c.key));
    std::string typed;
    const int result = RunEditDialog(main_, [&](QLineEdit*) {
      for (const char* k : {"0", ".", "1"}) SendKey(QApplication::focusWidget(), Qt::Key_0, QString::fromLatin1(k));
      SendKey(QApplication::focusWidget(), c.key);
    }, typed);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(typed, "0.1");
  }
}

// An editing field takes what the program can keep in Windows-1252 and
// refuses the rest as it is typed, instead of reading it back as '?'.
TEST_F(QtDialogs, AnEditingFieldRefusesCharactersWithoutAWindows1252Form) {
  // Typed one after the other: "J", L with stroke, "ü", an emoji, the euro
  // sign; the second and the fourth have no Windows-1252 form.
  const char* const keys[] = {"J", "\xC5\x81", "\xC3\xBC", "\xF0\x9F\x98\x80", "\xE2\x82\xAC"};
  std::string typed;
  const int result = RunEditDialog(main_, [&](QLineEdit* edit) {
    for (const char* k : keys) SendKey(edit, Qt::Key_unknown, QString::fromUtf8(k));
    SendKey(edit, Qt::Key_Return);
  }, typed);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(typed, "J\xFC\x80");
}

// Without a window manager Qt hands the keyboard back to the window behind a
// box that has just appeared; the box takes it again, so that Return and
// Escape answer it.
TEST_F(QtDialogs, AMessageBoxKeepsTheKeyboardFromTheProgramsWindows) {
  // The main window of this test: an earlier test's window of the same
  // title may still wait to be deleted (hidden), and goes while the box shows.
  QPointer<QWidget> mainWidget;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowTitle() == QStringLiteral("Mirvol`s Skat")) mainWidget = top;
  }
  ASSERT_FALSE(mainWidget.isNull());
  int ticks = 0;
  bool stolen = false;
  QWindow* focusAfterwards = nullptr;
  QWindow* boxWindow = nullptr;
  QMessageBox* shown = nullptr;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box && box->isVisible()) shown = box;
    }
    if (shown == nullptr) return;
    if (!stolen) {
      mainWidget->activateWindow();
      stolen = true;
      return;
    }
    if (++ticks < 10) return;
    look.stop();
    focusAfterwards = QGuiApplication::focusWindow();
    boxWindow = shown->windowHandle();
    shown->button(QMessageBox::Ok)->click();
  });
  look.start(20);
  host::MessageBox(main_, "Die Taste ist schon belegt.", "Stop", host::Buttons::Ok, host::Icon::Stop);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(stolen);
  ASSERT_NE(boxWindow, nullptr);
  EXPECT_EQ(focusAfterwards, boxWindow);
}

// A closed dialog leaves no hidden window behind: after three visits of a
// dialog only the windows that were there before remain.
TEST_F(QtDialogs, ClosedDialogsAreFreed) {
  const host::res::Bundle& bundle = host::res::ProgramResources();
  ASSERT_FALSE(bundle.dialogs.empty());
  host::RunLoopFor(20);
  const int before = int(QApplication::topLevelWidgets().size());
  for (int visit = 0; visit < 3; ++visit) {
    host::WindowId dialog = host::CreateDialog(bundle.dialogs.front(), main_,
                                               [](host::WindowId, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
                                                 return m == host::kMsgInitDialog ? 1 : 0;
                                               });
    ASSERT_NE(dialog, 0u);
    host::ShowWindow(dialog, host::Show::Show);
    host::RunLoopFor(20);
    EXPECT_GT(int(QApplication::topLevelWidgets().size()), before);
    host::DestroyWindow(dialog);
    host::RunLoopFor(20);
  }
  EXPECT_EQ(int(QApplication::topLevelWidgets().size()), before);
}

TEST_F(QtDialogs, FileDialogsAreGermanAndStartInTheGivenFolder) {
  const std::string folder = ::testing::TempDir() + "qt_dialogs_saves";
  host::CreateFolder(folder);
  {
    QFile saved(QString::fromStdString(folder + "/Spiel1.dat"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("x");
  }
  const QDateTime modified = QFileInfo(QString::fromStdString(folder + "/Spiel1.dat")).lastModified();
  const QString germanDate = QLocale(QLocale::German, QLocale::Germany).toString(modified, QLocale::ShortFormat);
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    QStringList buttons, labels;
    QString shownFolder, shownDate;
    QTimer look;
    int looks = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(top);
        if (!dialog || !dialog->isVisible()) continue;
        // The list of files fills in the background: wait for the file.
        auto* list = dialog->findChild<QTreeView*>();
        if (list != nullptr && list->model() != nullptr) {
          QAbstractItemModel* m = list->model();
          const QModelIndex root = list->rootIndex();
          for (int row = 0; row < m->rowCount(root); ++row) {
            if (m->index(row, 0, root).data().toString() == QStringLiteral("Spiel1.dat")) {
              shownDate = m->index(row, 3, root).data().toString();
            }
          }
        }
        if (shownDate.isEmpty() && ++looks < 100) return;
        look.stop();
        shownFolder = dialog->directory().absolutePath();
        for (auto* b : dialog->findChildren<QPushButton*>()) buttons << b->text().remove(QLatin1Char('&'));
        for (auto* l : dialog->findChildren<QLabel*>()) labels << l->text().remove(QLatin1Char('&'));
        dialog->reject();
      }
    });
    look.start(20);
    host::FileDialogRequest r;
    r.owner = main_;
    r.folder = folder;
    r.filters.push_back({"Spieldatei", "*.dat"});
    r.fileName = "Skat.dat";
    std::optional<std::string> chosen = save ? host::SaveFileDialog(r) : host::OpenFileDialog(r);
    EXPECT_FALSE(chosen.has_value());
    EXPECT_EQ(shownFolder.toStdString(), folder);
    EXPECT_TRUE(buttons.contains(save ? QStringLiteral("Speichern") : QStringLiteral("\u00D6ffnen")))
        << buttons.join(',').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(',').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Dateiname:"))) << labels.join(',').toStdString();
    EXPECT_EQ(shownDate, germanDate);
  }
}

}  // namespace
