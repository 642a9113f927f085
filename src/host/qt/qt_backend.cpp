// The Qt Widgets backend.
#include "host/qt/qt_backend.h"

#include <algorithm>

#include <QApplication>
#include <QAudioOutput>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTranslator>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QListWidget>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QSoundEffect>
#include <QTimer>
#include <QWindow>
#include <QUrl>
#include <QValidator>
#include <QVideoFrame>
#include <QVideoSink>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/files.h"
#include "host/keys.h"
#include "host/loop.h"
#include "host/menu.h"
#include "host/movie.h"
#include "host/text.h"

namespace host::detail {
FileError WriteDesktopEntry(const DesktopShortcut& s, const std::string& folder);
}

namespace host::qt {
namespace {

// The file dialog's list with the dates in German: Qt's file model writes
// them in the system locale ("Dec" on an English system), the program speaks
// German everywhere else.
class GermanDatesModel : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == 3) {
      if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
        const QDateTime modified = files->lastModified(mapToSource(index));
        if (modified.isValid()) return QLocale(QLocale::German, QLocale::Germany).toString(modified, QLocale::ShortFormat);
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

QString U(std::string_view cp1252) { return QString::fromUtf8(Cp1252ToUtf8(cp1252)); }
std::string W(const QString& s) { return Utf8ToCp1252(s.toUtf8().toStdString()); }

uint16_t KeyCode(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return uint16_t(kKeyA + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return uint16_t(kKey0 + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return uint16_t(kKeyF1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Tab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Shift: return kKeyShift;
    case Qt::Key_Control: return kKeyControl;
    case Qt::Key_Alt: return kKeyAlt;
    case Qt::Key_Pause: return kKeyPause;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return kKeyInsert;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_Plus: return kKeyPlus;
    case Qt::Key_Comma: return kKeyComma;
    case Qt::Key_Minus: return kKeyMinus;
    case Qt::Key_Period: return kKeyPeriod;
    default: break;
  }
  // Any other key that types a character (Qt names those by their Latin-1
  // code), so that its character reaches the window.
  if ((qtKey >= 0x21 && qtKey <= 0x7e) || (qtKey >= 0xa0 && qtKey <= 0xff)) return kKeyOtherCharacter;
  return 0;
}

char DeadAccent(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Dead_Circumflex: return '^';
    case Qt::Key_Dead_Grave: return '`';
    case Qt::Key_Dead_Acute: return char(0xB4);
    case Qt::Key_Dead_Tilde: return '~';
    case Qt::Key_Dead_Diaeresis: return char(0xA8);
    default: return 0;
  }
}

uint16_t MouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  uint16_t f = 0;
  if (b & Qt::LeftButton) f |= kMouseLeft;
  if (b & Qt::RightButton) f |= kMouseRight;
  if (b & Qt::MiddleButton) f |= kMouseMiddle;
  if (m & Qt::ShiftModifier) f |= kMouseShift;
  if (m & Qt::ControlModifier) f |= kMouseControl;
  return f;
}

// Shows a window's backing image and turns the mouse into host input.
class Surface : public QWidget {
 public:
  Surface(WindowId window, QWidget* parent) : QWidget(parent), window_(window) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }
  WindowId window() const { return window_; }
  QPoint offset;  // where the client area starts inside the widget

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!IsWindow(window_)) return;
    QPainter p(this);
    p.drawImage(offset, detail::BackingImage(window_));
  }
  void mousePressEvent(QMouseEvent* e) override {
    uint32_t m = e->button() == Qt::RightButton ? kMsgRButtonDown : e->button() == Qt::MiddleButton ? kMsgMButtonDown : kMsgLButtonDown;
    Send(e, m);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    uint32_t m = e->button() == Qt::RightButton ? kMsgRButtonUp : e->button() == Qt::MiddleButton ? kMsgMButtonUp : kMsgLButtonUp;
    Send(e, m);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    uint32_t m = e->button() == Qt::RightButton ? kMsgRButtonDblClk : e->button() == Qt::MiddleButton ? kMsgMButtonDblClk : kMsgLButtonDblClk;
    Send(e, m);
  }
  void mouseMoveEvent(QMouseEvent* e) override { Send(e, kMsgMouseMove); }

 private:
  void Send(QMouseEvent* e, uint32_t message) {
    if (!IsEnabled(GetTopLevel(window_))) {
      if (message == kMsgLButtonDown) QApplication::beep();
      return;
    }
    QPoint p = e->position().toPoint() - offset;
    detail::InputMouse(window_, message, Point{p.x(), p.y()}, MouseFlags(e->buttons() | e->button(), e->modifiers()));
  }
  WindowId window_;
};

// A top-level window: an optional menu bar over the client surface.
class TopWidget : public QWidget {
 public:
  TopWidget(WindowId window, QWidget* owner, bool dialog)
      : QWidget(owner, owner ? (dialog ? Qt::Dialog : Qt::Window) : Qt::Window), window_(window) {
    surface = new Surface(window, this);
    setFocusPolicy(Qt::StrongFocus);
  }
  WindowId window_;
  Surface* surface = nullptr;
  QMenuBar* menuBar = nullptr;
  QScrollBar* hBar = nullptr;
  QScrollBar* vBar = nullptr;

  // The client size a user's resize gives (without menu and scroll bars).
  QSize ClientSizeFor(const QSize& size) const {
    const int menuHeight = menuBar ? menuBar->sizeHint().height() : 0;
    const int vbar = IsScrollBarShown(window_, ScrollBar::Vertical) ? Metrics().vScrollWidth : 0;
    const int hbar = IsScrollBarShown(window_, ScrollBar::Horizontal) ? Metrics().hScrollHeight : 0;
    return {size.width() - vbar, size.height() - menuHeight - hbar};
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The program decides: the close box only asks.
    e->ignore();
    // Closing the program's own window (the one without an owner) while a
    // modal dialog or a message box holds it ends the program in order,
    // whatever is open.
    if (IsEnabled(window_)) detail::InputClose(window_);
    else if (GetParent(window_) == 0 && GetOwner(window_) == 0) RequestTermination();
  }
  // Moves and resizes by the user reach the host as input; those the host
  // made itself find nothing to change.
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (isVisible()) detail::InputWindowMoved(window_, Point{x(), y()});
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (!isVisible() || !(GetStyle(window_) & kWsSizingFrame)) return;
    const QSize client = ClientSizeFor(e->size());
    if (client.width() > 0 && client.height() > 0) detail::InputWindowResized(window_, client.width(), client.height());
  }
};

// Dialog items show the same picture the host renders for them
// (detail::DrawItemPicture), so that a dialog looks on the desktop as it
// does in the tests' snapshots. The picture is made in the program's
// context (before the backend waits) and only shown here.
struct Pictured {
  virtual ~Pictured() = default;
  QImage picture;
  void PaintPicture(QWidget* widget) {
    QPainter p(widget);
    p.drawImage(0, 0, picture);
  }
};

class PictureButton : public QPushButton, public Pictured {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    PaintPicture(this);
    if (isDown()) {
      QPainter p(this);
      p.fillRect(rect(), QColor(0, 0, 0, 40));
    }
  }
};

class PictureCheck : public QCheckBox, public Pictured {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent*) override { PaintPicture(this); }
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class PictureRadio : public QRadioButton, public Pictured {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void paintEvent(QPaintEvent*) override { PaintPicture(this); }
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Static texts, group boxes and pictures: nothing to operate.
class PictureItem : public QWidget, public Pictured {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { PaintPicture(this); }
};

// The program keeps its texts as Windows-1252: a character without a form
// there would come back as '?' (a Polish L with stroke in a name), so an
// edit refuses it with a beep as it is typed or pasted. Texts the program
// sets are not checked.
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (FitsCp1252(input.toUtf8().toStdString())) return Acceptable;
    QApplication::beep();
    return Invalid;
  }
};

// An edit field shows its picture until it is being edited; then Qt draws
// the field with its cursor and selection, in the same font.
class PictureEdit : public QLineEdit, public Pictured {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (hasFocus()) {
      QLineEdit::paintEvent(e);
    } else {
      PaintPicture(this);
    }
  }
};

// A combo box is as tall as its open list in the template; only its field
// takes the mouse, the rest lets it through to the items below.
class PictureCombo : public QComboBox, public Pictured {
 public:
  using QComboBox::QComboBox;
  static constexpr int kFieldHeight = 21;  // as the host draws the field

 protected:
  void paintEvent(QPaintEvent*) override { PaintPicture(this); }
  void resizeEvent(QResizeEvent* e) override {
    QComboBox::resizeEvent(e);
    setMask(QRegion(0, 0, width(), std::min(height(), kFieldHeight)));
  }
};

struct MenuView {
  QMenuBar* bar = nullptr;
  std::string signature;
  std::unordered_map<int, QAction*> actions;
};

class QtClip : public MovieClip {
 public:
  explicit QtClip(const QString& path) {
    sink_ = new QVideoSink();
    player_ = new QMediaPlayer();
    player_->setVideoSink(sink_);
    QObject::connect(sink_, &QVideoSink::videoFrameChanged, sink_, [this](const QVideoFrame& f) {
      if (f.isValid()) frame_ = f.toImage();
    });
    player_->setSource(QUrl::fromLocalFile(path));
  }
  ~QtClip() override {
    player_->stop();
    delete player_;
    delete sink_;
  }
  bool Load(std::string* error) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
      auto s = player_->mediaStatus();
      if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) break;
      if (s == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError) {
        if (error) *error = W(player_->errorString());
        return false;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QSize size = sink_->videoSize();
    if (!size.isValid() || size.isEmpty()) size = QSize(160, 120);
    box_ = Rect::FromSize(0, 0, size.width(), size.height());
    return true;
  }
  Rect Box() const override { return box_; }
  void Start() override { player_->play(); }
  void Stop() override { player_->pause(); }
  void Rewind() override { player_->setPosition(0); }
  bool Done() const override { return player_->mediaStatus() == QMediaPlayer::EndOfMedia; }
  int32_t Time() const override { return int32_t(player_->position() * kMovieTimeScale / 1000); }
  bool Frame(QImage* out) override {
    if (frame_.isNull()) return false;
    *out = frame_;
    return true;
  }

 private:
  QMediaPlayer* player_;
  QVideoSink* sink_;
  QImage frame_;
  Rect box_;
};

// As on a desktop with owned windows: a window's dialogs and open message
// boxes stay above it when it is raised (without a window manager, as on a
// bare X display, nobody else keeps them there).
void KeepOwnedWindowsAbove(QWidget* top) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == top || !w->isVisible()) continue;
    bool owned = w->isModal();
    for (QWidget* p = w->parentWidget(); p != nullptr && !owned; p = p->parentWidget()) owned = p == top;
    if (owned) w->raise();
  }
}

class QtBackend : public Backend, public QObject {
 public:
  QtBackend() {
    clock_.start();
    qApp->installEventFilter(this);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState s) {
      detail::InputActivateApp(s == Qt::ApplicationActive);
    });
  }
  ~QtBackend() override {
    qApp->removeEventFilter(this);
    delete sound_;
  }
  const char* Name() const override { return "qt"; }

  uint32_t NowMs() override {
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch()).count());
  }

  void Wait(std::optional<uint32_t> deadlineMs) override {
    RefreshPictures();
    // A termination signal wakes the wait at once through its pipe.
    if (!terminationNotifier_ && TerminationWakeFd() >= 0) {
      terminationNotifier_ = std::make_unique<QSocketNotifier>(TerminationWakeFd(), QSocketNotifier::Read);
      QObject::connect(terminationNotifier_.get(), &QSocketNotifier::activated, [] {
        char buffer[64];
        while (::read(TerminationWakeFd(), buffer, sizeof buffer) > 0) {
        }
      });
    }
    QTimer wake;
    wake.setSingleShot(true);
    if (deadlineMs) {
      int32_t left = int32_t(*deadlineMs - NowMs());
      if (left <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
      }
      wake.start(left);
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    // The program's loop is ours, not Qt's exec(): the widgets of closed
    // windows and dialogs are freed here, or they would stay as hidden
    // top-level windows for the rest of the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // ---- presentation ----

  QWidget* Widget(WindowId id) const {
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second.data();
  }

  QWidget* Container(WindowId id) const {
    QWidget* w = Widget(id);
    if (auto* top = dynamic_cast<TopWidget*>(w)) return top->surface;
    return w;
  }

  void WindowCreated(WindowId id) override {
    WindowId parent = GetParent(id);
    QWidget* widget = nullptr;
    if (!parent) {
      WindowId owner = GetOwner(id);
      auto* top = new TopWidget(id, owner ? Widget(GetTopLevel(owner)) : nullptr, IsDialog(id));
      widget = top;
    } else if (detail::IsItem(id)) {
      widget = MakeControl(id, Container(parent));
    } else {
      widget = new Surface(id, Container(parent));
    }
    if (!widget) return;
    widgets_[id] = widget;
    widget->hide();
    Sync(id, ~0u);
  }

  void WindowDestroyed(WindowId id) override {
    auto it = widgets_.find(id);
    if (it == widgets_.end()) return;
    QPointer<QWidget> w = it->second;
    widgets_.erase(it);
    menus_.erase(id);
    dirty_.erase(id);
    if (w) {
      w->hide();
      w->deleteLater();
    }
  }

  void WindowChanged(WindowId id, uint32_t what) override { Sync(id, what); }

  void WindowDrawn(WindowId id, const Rect&) override {
    if (detail::IsItem(id)) {
      dirty_.insert(id);
      return;
    }
    if (IsDialog(id)) MarkDialogItems(id);
    if (QWidget* w = Widget(id)) {
      if (auto* top = dynamic_cast<TopWidget*>(w)) {
        top->surface->update();
      } else {
        w->update();
      }
    }
  }

  void MenuChanged(MenuId menu) override {
    WindowId owner = GetMenuWindow(menu);
    if (owner) SyncMenu(owner);
  }

  // ---- services ----

  // A window manager gives a newly shown window the keyboard; on a bare X
  // display nobody does, and the keys would keep going to the window behind
  // (a message box over a dialog could not be answered with Return).
  static void TakeFocus(QWidget* w) {
    w->raise();
    w->activateWindow();
    // While it is open it keeps the keyboard from the program's own windows
    // behind it, which Qt otherwise hands the focus back to just after the
    // box appears (its own sub-windows, and other programs, may take it).
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, w, [w](QWindow* now) {
      if (now == nullptr || !w->isVisible() || now == w->windowHandle()) return;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == now && dynamic_cast<TopWidget*>(top) != nullptr) {
          w->raise();
          w->activateWindow();
          return;
        }
      }
    });
  }

  // The host loop waiting for a Qt dialog looks at its end condition only
  // when a message comes; this one tells it to look now.
  static void WakeLoop() { PostMessage(0, kMsgNull, 0, 0); }

  Answer ShowMessageBox(const MessageBoxRequest& r) override {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (r.icon) {
      case Icon::Stop: icon = QMessageBox::Critical; break;
      case Icon::Information: icon = QMessageBox::Information; break;
      case Icon::Question: icon = QMessageBox::Question; break;
      case Icon::Warning: icon = QMessageBox::Warning; break;
      case Icon::None: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (r.buttons) {
      case Buttons::Ok: buttons = QMessageBox::Ok; break;
      case Buttons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
      case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
      case Buttons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QWidget* parent = r.owner ? Widget(GetTopLevel(r.owner)) : nullptr;
    auto* box = new QMessageBox(icon, U(r.caption), U(r.text), buttons, parent);
    box->setWindowModality(Qt::ApplicationModal);
    bool done = false;
    int result = QMessageBox::Cancel;
    QObject::connect(box, &QMessageBox::finished, box, [&](int code) {
      result = code;
      done = true;
      WakeLoop();
    });
    box->open();
    TakeFocus(box);
    RunLoopUntil([&] { return done || TerminationRequested(); });
    if (!done) box->close();
    box->deleteLater();
    switch (result) {
      case QMessageBox::Ok: return Answer::Ok;
      case QMessageBox::Yes: return Answer::Yes;
      case QMessageBox::No: return Answer::No;
      default: return r.buttons == Buttons::Ok ? Answer::Ok : r.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
  }

  std::optional<std::string> ShowFileDialog(const FileDialogRequest& r, bool save) override {
    QStringList filters;
    for (const FileFilter& f : r.filters) {
      QString patterns = U(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' '));
      patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
      filters << QStringLiteral("%1 (%2)").arg(U(f.description), patterns);
    }
    QWidget* parent = r.owner ? Widget(GetTopLevel(r.owner)) : nullptr;
    auto* dialog = new QFileDialog(parent, U(r.title), QString::fromStdString(NativePath(r.folder)));
    // Qt's own dialog, so that it speaks German as the program does.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new GermanDatesModel(dialog));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    if (!r.defaultExtension.empty()) dialog->setDefaultSuffix(U(r.defaultExtension));
    if (!r.fileName.empty()) dialog->selectFile(U(r.fileName));
    dialog->setWindowModality(Qt::ApplicationModal);
    bool done = false;
    bool accepted = false;
    QObject::connect(dialog, &QFileDialog::finished, dialog, [&](int code) {
      accepted = code == QDialog::Accepted;
      done = true;
      WakeLoop();
    });
    dialog->open();
    TakeFocus(dialog);
    RunLoopUntil([&] { return done || TerminationRequested(); });
    std::optional<std::string> answer;
    if (accepted && !dialog->selectedFiles().isEmpty()) answer = ProgramPath(dialog->selectedFiles().first().toStdString());
    if (!done) dialog->close();
    // The file name's completion list (a pop-up of its own) would outlive
    // the dialog on the screen until the dialog is deleted.
    for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
      if (completer->popup() != nullptr) completer->popup()->hide();
    }
    dialog->deleteLater();
    return answer;
  }

  void Beep() override { QApplication::beep(); }

  OpenResult OpenExternal(const std::string& target) override {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(target), QUrl::StrictMode)) ? OpenResult::Ok
                                                                                             : OpenResult::Failed;
  }

  FileError CreateShortcut(const DesktopShortcut& shortcut) override {
    return detail::WriteDesktopEntry(shortcut, DesktopFolder());
  }

  WaveStatus PlayWave(const std::string& nativePath, bool notify, uint32_t playNumber) override {
    if (!FileExists(ProgramPath(nativePath))) return {WaveResult::NotFound, "Die angegebene Datei wurde nicht gefunden.", playNumber};
    StopWave();
    // Without an output device the sound is skipped as a busy device is.
    if (QMediaDevices::audioOutputs().isEmpty()) return {WaveResult::Busy, {}, playNumber};
    sound_ = new QSoundEffect();
    sound_->setSource(QUrl::fromLocalFile(QString::fromStdString(nativePath)));
    QPointer<QSoundEffect> effect = sound_;
    if (notify) {
      auto started = std::make_shared<bool>(false);
      QObject::connect(sound_, &QSoundEffect::playingChanged, sound_, [effect, started, playNumber] {
        if (!effect) return;
        if (effect->isPlaying()) {
          *started = true;
        } else if (*started) {
          detail::WaveFinished(playNumber);
        }
      });
      QObject::connect(sound_, &QSoundEffect::statusChanged, sound_, [effect, playNumber] {
        if (effect && effect->status() == QSoundEffect::Error) detail::WaveFinished(playNumber);
      });
      sound_->play();
      // Should the device never report the end, the sound still ends a
      // second after its length.
      uint32_t length = detail::WaveFileLengthMs(nativePath);
      detail::ScheduleAt(NowMs() + (length ? length : 5000) + 1000, [playNumber] { detail::WaveFinished(playNumber); });
      return {WaveResult::Ok, {}, playNumber};
    }
    sound_->play();
    QElapsedTimer t;
    t.start();
    bool started = false;
    while (t.elapsed() < 60000) {
      if (sound_->status() == QSoundEffect::Error) break;
      if (sound_->isPlaying()) started = true;
      if (started && !sound_->isPlaying()) break;
      if (!started && t.elapsed() > 3000) break;
      // Only Qt's own events: no host message is handled meanwhile; the
      // clips on the screen keep moving.
      detail::AdvanceMovies();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    StopWave();
    return {started ? WaveResult::Ok : WaveResult::Busy, {}, playNumber};
  }

  void StopWave() override {
    if (sound_) {
      QSoundEffect* s = sound_;
      sound_ = nullptr;
      s->disconnect();
      s->stop();
      s->deleteLater();
    }
  }

  std::unique_ptr<MovieClip> OpenMovie(const std::string& nativePath, std::string* error) override {
    auto clip = std::make_unique<QtClip>(QString::fromStdString(nativePath));
    if (!clip->Load(error)) return nullptr;
    return clip;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow()) {
      if (!widget) return false;
    }
    // Keys for our own windows go to the host; editing fields keep theirs.
    QWidget* window = widget->window();
    auto* top = dynamic_cast<TopWidget*>(window);
    auto* key = static_cast<QKeyEvent*>(event);
    bool down = event->type() == QEvent::KeyPress;
    if (!top) {
      // A message box, a file dialog or a menu of Qt's own: the key is
      // theirs, and its repeats and release must not reach the window behind
      // when it closes them (the Return that answers a box).
      if (uint16_t code = KeyCode(key->key()); code != 0 && !key->isAutoRepeat()) detail::InputKeyOutside(down, code);
      return false;
    }
    // Editing fields keep their keys, but for Return and Escape, which in a
    // dialog press its default button or cancel it, as on the desktop.
    const bool dialogKey =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) && !dialogKey) return false;
    if (!down && key->isAutoRepeat()) return true;  // a held key is one press with repeats
    if (char accent = DeadAccent(key->key())) {
      if (down) detail::InputKey(true, 0xDE, accent, true);
      return true;
    }
    uint16_t code = KeyCode(key->key());
    if (!code) return true;
    char c = 0;
    if (down) {
      QString text = key->text();
      if (!text.isEmpty()) {
        std::string cp = W(text.left(1));
        if (!cp.empty() && cp[0] != '?') c = cp[0];
        if (text.left(1) == QStringLiteral("?")) c = '?';
      }
      if (!c && (key->modifiers() & Qt::ControlModifier) && code >= kKeyA && code < kKeyA + 26) {
        c = char(code - kKeyA + 1);  // the control characters of Ctrl+letter
      }
    }
    detail::SetKeyState(kKeyShift, key->modifiers() & Qt::ShiftModifier);
    detail::SetKeyState(kKeyControl, key->modifiers() & Qt::ControlModifier);
    detail::SetKeyState(kKeyAlt, key->modifiers() & Qt::AltModifier);
    detail::InputKey(down, code, c, false, key->isAutoRepeat());
    return true;
  }

 private:
  QWidget* MakeControl(WindowId id, QWidget* parent) {
    QWidget* w = MakeControlWidget(id, parent);
    if (w && dynamic_cast<Pictured*>(w)) {
      w->setFont(detail::ItemFont());
      dirty_.insert(id);
    }
    return w;
  }

  QWidget* MakeControlWidget(WindowId id, QWidget* parent) {
    using res::ItemKind;
    uint32_t style = detail::ItemStyle(id);
    switch (GetItemKind(id)) {
      case ItemKind::PushButton:
      case ItemKind::DefaultPushButton: {
        auto* b = new PictureButton(parent);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, b, [id] { detail::InputControl(id, detail::kControlClick, 0); });
        return b;
      }
      case ItemKind::CheckBox: {
        auto* b = new PictureCheck(parent);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QCheckBox::clicked, b, [b, id] {
          b->setChecked(GetItemCheck(id) != 0);  // the host decides
          detail::InputControl(id, detail::kControlClick, 0);
        });
        return b;
      }
      case ItemKind::RadioButton: {
        auto* b = new PictureRadio(parent);
        b->setAutoExclusive(false);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QRadioButton::clicked, b, [b, id] {
          b->setChecked(GetItemCheck(id) != 0);
          detail::InputControl(id, detail::kControlClick, 0);
        });
        return b;
      }
      case ItemKind::StaticText:
      case ItemKind::GroupBox:
      case ItemKind::Picture: {
        auto* item = new PictureItem(parent);
        item->setAttribute(Qt::WA_TransparentForMouseEvents);
        return item;
      }
      case ItemKind::EditField: {
        auto* e = new PictureEdit(parent);
        if (style & res::kStylePassword) e->setEchoMode(QLineEdit::Password);
        e->setReadOnly(style & res::kStyleReadOnly);
        e->setValidator(new Cp1252Validator(e));
        QObject::connect(e, &QLineEdit::textEdited, e, [id](const QString& text) {
          SetWindowText(id, W(text));
          detail::InputControl(id, detail::kControlEditChanged, 0);
        });
        // Leaving the field shows its picture again, with the new text.
        QObject::connect(qApp, &QApplication::focusChanged, e, [this, e, id](QWidget* from, QWidget*) {
          if (from == e) dirty_.insert(id);
        });
        return e;
      }
      case ItemKind::ComboBox: {
        auto* c = new PictureCombo(parent);
        c->setFocusPolicy(Qt::NoFocus);
        // Moving over the entries only highlights; choosing one accepts it.
        QObject::connect(c, &QComboBox::highlighted, c, [id](int i) { detail::InputControl(id, detail::kControlHighlight, i); });
        QObject::connect(c, &QComboBox::activated, c, [id](int i) { detail::InputControl(id, detail::kControlAccept, i); });
        return c;
      }
      case ItemKind::ListBox: {
        auto* l = new QListWidget(parent);
        l->setFocusPolicy(Qt::NoFocus);
        l->setFont(detail::ItemFont());
        QObject::connect(l, &QListWidget::itemClicked, l, [l, id](QListWidgetItem* item) {
          detail::InputControl(id, detail::kControlHighlight, l->row(item));
        });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [l, id](QListWidgetItem* item) {
          detail::InputControl(id, detail::kControlDoubleClick, l->row(item));
        });
        return l;
      }
      case ItemKind::ScrollBar: {
        auto* s = new QScrollBar((style & res::kStyleHorizontal) ? Qt::Horizontal : Qt::Vertical, parent);
        s->setFocusPolicy(Qt::NoFocus);
        ConnectScroll(s, [id](uint16_t code, int pos) {
          detail::InputControl(id, detail::kControlScroll, intptr_t(MakeWParam(code, uint16_t(pos))));
        }, [this, id] { Sync(id, kChangeItemState); });
        return s;
      }
    }
    return nullptr;
  }

 public:
  // Makes the pictures of the items that changed. Static texts and group
  // boxes ask their dialog for its colours, so this runs only where the
  // program itself waits.
  void RefreshPictures() {
    std::vector<WindowId> ids(dirty_.begin(), dirty_.end());
    for (WindowId id : ids) {
      if (!dirty_.count(id)) continue;
      QWidget* w = Widget(id);
      auto* pictured = dynamic_cast<Pictured*>(w);
      if (!pictured || !IsWindow(id)) {
        dirty_.erase(id);
        continue;
      }
      if (!IsShown(id)) continue;  // made when it shows
      dirty_.erase(id);
      Rect r = GetWindowRect(id);
      QImage image(std::max(1, r.Width()), std::max(1, r.Height()), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        detail::DrawItemPicture(p, id, Rect::FromSize(0, 0, r.Width(), r.Height()));
      }
      // The program may have destroyed the item while it was asked.
      if (Widget(id) != w) continue;
      pictured->picture = std::move(image);
      w->update();
    }
  }

  // The items of a dialog whose picture depends on the dialog's colours.
  void MarkDialogItems(WindowId dialog) {
    for (WindowId child : GetChildren(dialog)) {
      if (!detail::IsItem(child)) continue;
      res::ItemKind kind = GetItemKind(child);
      if (kind == res::ItemKind::StaticText || kind == res::ItemKind::GroupBox) dirty_.insert(child);
    }
  }

 private:

  template <typename Report, typename Resync>
  void ConnectScroll(QScrollBar* s, Report report, Resync resync) {
    QObject::connect(s, &QScrollBar::actionTriggered, s, [s, report, resync](int action) {
      uint16_t code;
      switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = kScrollLineDown; break;
        case QAbstractSlider::SliderSingleStepSub: code = kScrollLineUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = kScrollPageDown; break;
        case QAbstractSlider::SliderPageStepSub: code = kScrollPageUp; break;
        case QAbstractSlider::SliderToMinimum: code = kScrollTop; break;
        case QAbstractSlider::SliderToMaximum: code = kScrollBottom; break;
        case QAbstractSlider::SliderMove: code = kScrollThumbTrack; break;
        default: return;
      }
      report(code, s->sliderPosition());
      // The program moves the bar itself; until it does, it stays.
      QTimer::singleShot(0, s, resync);
    });
    QObject::connect(s, &QScrollBar::sliderReleased, s, [s, report] {
      report(kScrollThumbPosition, s->sliderPosition());
      report(kScrollEnd, s->sliderPosition());
    });
  }

  void SyncMenu(WindowId window) {
    auto* top = dynamic_cast<TopWidget*>(Widget(window));
    if (!top) return;
    MenuId menu = GetWindowMenu(window);
    std::vector<MenuItemView> items = menu ? GetMenuItems(menu) : std::vector<MenuItemView>{};
    std::string signature;
    std::function<void(const std::vector<MenuItemView>&)> sign = [&](const std::vector<MenuItemView>& v) {
      for (const MenuItemView& i : v) {
        signature += std::to_string(i.commandId) + (i.popup ? "(" : ",");
        if (i.popup) {
          sign(i.children);
          signature += ")";
        }
      }
    };
    sign(items);
    MenuView& view = menus_[window];
    if (!menu) {
      delete top->menuBar;
      top->menuBar = nullptr;
      view = MenuView{};
      Layout(window);
      return;
    }
    if (!top->menuBar || view.signature != signature || view.bar != top->menuBar) {
      delete top->menuBar;
      top->menuBar = new QMenuBar(top);
      view = MenuView{};
      view.bar = top->menuBar;
      view.signature = signature;
      std::function<void(QWidget*, const std::vector<MenuItemView>&, bool)> build =
          [&](QWidget* into, const std::vector<MenuItemView>& v, bool isBar) {
            for (const MenuItemView& i : v) {
              if (i.separator) {
                if (auto* m = qobject_cast<QMenu*>(into)) m->addSeparator();
                continue;
              }
              if (i.popup) {
                QMenu* sub = isBar ? static_cast<QMenuBar*>(into)->addMenu(U(i.text)) : static_cast<QMenu*>(into)->addMenu(U(i.text));
                if (isBar) QObject::connect(sub, &QMenu::aboutToShow, sub, [menu] { detail::MenuOpening(menu); });
                build(sub, i.children, false);
                continue;
              }
              QAction* a = isBar ? static_cast<QMenuBar*>(into)->addAction(U(i.text)) : static_cast<QMenu*>(into)->addAction(U(i.text));
              int id = i.commandId;
              QObject::connect(a, &QAction::triggered, a, [menu, id] { ChooseMenuItem(menu, id); });
              view.actions[id] = a;
            }
          };
      build(top->menuBar, items, true);
      top->menuBar->setEnabled(IsEnabled(window));
      top->menuBar->show();
      Layout(window);
    }
    std::function<void(const std::vector<MenuItemView>&)> apply = [&](const std::vector<MenuItemView>& v) {
      for (const MenuItemView& i : v) {
        if (i.popup) {
          apply(i.children);
          continue;
        }
        auto it = view.actions.find(i.commandId);
        if (it == view.actions.end()) continue;
        it->second->setText(U(i.text));
        it->second->setEnabled(i.enabled);
        it->second->setCheckable(i.checked || it->second->isCheckable());
        it->second->setChecked(i.checked);
      }
    };
    apply(items);
  }

  void Layout(WindowId id) {
    auto* top = dynamic_cast<TopWidget*>(Widget(id));
    if (!top) return;
    Rect client = GetClientRect(id);
    int menuHeight = top->menuBar ? top->menuBar->sizeHint().height() : 0;
    uint32_t style = GetStyle(id);
    int vbar = IsScrollBarShown(id, ScrollBar::Vertical) ? Metrics().vScrollWidth : 0;
    int hbar = IsScrollBarShown(id, ScrollBar::Horizontal) ? Metrics().hScrollHeight : 0;
    if (top->vBar) top->vBar->setVisible(vbar != 0);
    if (top->hBar) top->hBar->setVisible(hbar != 0);
    if (top->menuBar) top->menuBar->setGeometry(0, 0, client.Width() + vbar, menuHeight);
    top->surface->setGeometry(0, menuHeight, client.Width(), client.Height());
    if (vbar) {
      if (!top->vBar) {
        top->vBar = new QScrollBar(Qt::Vertical, top);
        ConnectScroll(top->vBar, [id](uint16_t code, int pos) { PostMessage(id, kMsgVScroll, MakeWParam(code, uint16_t(pos)), 0); },
                      [this, id] { Sync(id, kChangeItemState); });
      }
      top->vBar->setGeometry(client.Width(), menuHeight, vbar, client.Height());
      top->vBar->show();
    }
    if (hbar) {
      if (!top->hBar) {
        top->hBar = new QScrollBar(Qt::Horizontal, top);
        ConnectScroll(top->hBar, [id](uint16_t code, int pos) { PostMessage(id, kMsgHScroll, MakeWParam(code, uint16_t(pos)), 0); },
                      [this, id] { Sync(id, kChangeItemState); });
      }
      top->hBar->setGeometry(0, menuHeight + client.Height(), client.Width(), hbar);
      top->hBar->show();
    }
    const QSize size(client.Width() + vbar, menuHeight + client.Height() + hbar);
    if (style & kWsSizingFrame) {
      top->setMinimumSize(std::min(size.width(), 120), std::min(size.height(), 60));
      top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      if (top->size() != size) top->resize(size);
    } else {
      top->setFixedSize(size);
    }
  }

  // Raises the window and then the windows it owns, which always stand in
  // front of their owner (also where no window manager keeps them there).
  void RaiseWithOwned(WindowId id, QWidget* top) {
    top->raise();
    for (WindowId other : GetTopLevelWindows()) {
      if (other == id || !IsShown(other)) continue;
      bool owned = false;
      for (WindowId o = GetOwner(other); o != 0 && !owned; o = GetOwner(GetTopLevel(o))) {
        if (GetTopLevel(o) == id) owned = true;
        if (GetTopLevel(o) == other) break;
      }
      if (!owned) continue;
      if (QWidget* w = Widget(other); w != nullptr && w->isVisible()) w->raise();
    }
  }

  void Sync(WindowId id, uint32_t what) {
    QWidget* w = Widget(id);
    if (!w) return;
    auto* top = dynamic_cast<TopWidget*>(w);
    if (top) {
      if (what & (kChangeMenu)) SyncMenu(id);
      // A window held by a modal dialog keeps its menu bar shut; the window
      // itself stays enabled for Qt, which would otherwise disable the
      // dialogs it owns as well.
      if ((what & kChangeEnabled) && top->menuBar) top->menuBar->setEnabled(IsEnabled(id));
      if (what & kChangeGeometry) {
        Rect r = GetWindowRect(id);
        top->move(r.left, r.top);
        Layout(id);
      }
      if (what & kChangeText) top->setWindowTitle(U(GetWindowText(id)));
      if (what & kChangeItemState) {
        int lo = 0, hi = 0;
        if (top->vBar && GetScrollRange(id, ScrollBar::Vertical, &lo, &hi)) {
          top->vBar->setRange(lo, hi);
          top->vBar->setValue(GetScrollPos(id, ScrollBar::Vertical));
        }
        if (top->hBar && GetScrollRange(id, ScrollBar::Horizontal, &lo, &hi)) {
          top->hBar->setRange(lo, hi);
          top->hBar->setValue(GetScrollPos(id, ScrollBar::Horizontal));
        }
      }
      if (what & (kChangeVisibility | kChangeMinimized)) {
        if (!IsShown(id)) {
          top->hide();
        } else if (IsMinimized(id)) {
          top->showMinimized();
        } else {
          top->showNormal();
        }
      }
      if ((what & kChangeActive) && GetActiveWindow() == id && top->isVisible()) {
        RaiseWithOwned(id, top);
        top->activateWindow();
        KeepOwnedWindowsAbove(top);
      }
      if (what & kChangeZOrder) {
        RaiseWithOwned(id, top);
        KeepOwnedWindowsAbove(top);
      }
      return;
    }
    if (what & kChangeGeometry) {
      Rect r;
      // Its own rectangle: many items share an id (-1 for labels).
      Point origin = ClientToScreen(GetParent(id), {0, 0});
      r = GetWindowRect(id).Offset(-origin.x, -origin.y);
      if (!detail::IsItem(id)) {
        if (auto* s = dynamic_cast<Surface*>(w)) {
          Point inner = ClientToScreen(id, {0, 0});
          Rect outer = GetWindowRect(id);
          s->offset = QPoint(inner.x - outer.left, inner.y - outer.top);
        }
      }
      w->setGeometry(ToQRect(r));
    }
    if (what & kChangeVisibility) w->setVisible(IsShown(id));
    if (what & kChangeZOrder) w->raise();
    if (what & kChangeEnabled) {
      bool enabled = IsEnabled(id);
      w->setEnabled(enabled);
      // A disabled item lets clicks through to the window behind it.
      if (detail::IsItem(id) && !detail::ItemTransparent(id)) w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    }
    if (what & (kChangeText | kChangeItemState)) SyncItem(id, w);
    if (dynamic_cast<Pictured*>(w) && (what & (kChangeGeometry | kChangeVisibility | kChangeText | kChangeEnabled | kChangeItemState))) {
      dirty_.insert(id);
    }
  }

  void SyncItem(WindowId id, QWidget* w) {
    QString text = U(GetWindowText(id));
    if (Color c; detail::ItemTextColor(id, c)) {
      QPalette palette = w->palette();
      const QColor q(c.red, c.green, c.blue);
      palette.setColor(QPalette::Active, QPalette::WindowText, q);
      palette.setColor(QPalette::Inactive, QPalette::WindowText, q);
      palette.setColor(QPalette::Active, QPalette::ButtonText, q);
      palette.setColor(QPalette::Inactive, QPalette::ButtonText, q);
      w->setPalette(palette);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setText(text);
      if (b->isCheckable() || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) b->setChecked(GetItemCheck(id) != 0);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->text() != text) e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      QSignalBlocker block(c);
      int n = EntryCount(id);
      bool same = c->count() == n;
      for (int i = 0; same && i < n; ++i) same = c->itemText(i) == U(EntryText(id, i));
      if (!same) {
        c->clear();
        for (int i = 0; i < n; ++i) c->addItem(U(EntryText(id, i)));
      }
      c->setCurrentIndex(GetSelection(id));
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
      QSignalBlocker block(l);
      int n = EntryCount(id);
      bool same = l->count() == n;
      for (int i = 0; same && i < n; ++i) same = l->item(i)->text() == U(EntryText(id, i));
      if (!same) {
        l->clear();
        for (int i = 0; i < n; ++i) l->addItem(U(EntryText(id, i)));
      }
      l->setCurrentRow(GetSelection(id));
    } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
      QSignalBlocker block(s);
      int lo = 0, hi = 0;
      GetScrollRange(id, ScrollBar::Control, &lo, &hi);
      s->setRange(lo, hi);
      s->setValue(GetScrollPos(id, ScrollBar::Control));
    }
  }

  QElapsedTimer clock_;
  std::unique_ptr<QSocketNotifier> terminationNotifier_;
  std::unordered_map<WindowId, QPointer<QWidget>> widgets_;
  std::unordered_map<WindowId, MenuView> menus_;
  std::unordered_set<WindowId> dirty_;  // items whose picture is to be made
  QSoundEffect* sound_ = nullptr;
};

QtBackend* g_backend = nullptr;

// The program speaks German whatever the user's locale: Qt's own buttons
// and dialogs too ("Ja", "Abbrechen", "Öffnen"), from Qt's translations.
void InstallGermanTranslations() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QLocale german(QLocale::German, QLocale::Germany);
  QLocale::setDefault(german);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
    auto* translator = new QTranslator(qApp);
    if (translator->load(german, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
}

}  // namespace

void Start(int& argc, char** argv) {
  // Qt Multimedia's FFmpeg backend needs no further system plugins; the
  // GStreamer one fails without them.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  if (!QApplication::instance()) new QApplication(argc, argv);  // lives for the process
  // The desktop finds the program's entry and icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("mirvol-skat"));
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("mirvol-skat")));
  InstallGermanTranslations();
  InitFonts();
  auto backend = std::make_unique<QtBackend>();
  g_backend = backend.get();
  host::Start(std::move(backend));
  SystemMetrics metrics;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    metrics.screenWidth = screen->geometry().width();
    metrics.screenHeight = screen->geometry().height();
  }
  metrics.doubleClickMs = QApplication::doubleClickInterval();
  detail::SetMetrics(metrics);
  detail::SetApplicationActive(true);
}

QWidget* WidgetFor(WindowId window) { return g_backend && IsStarted() ? g_backend->Widget(window) : nullptr; }

void ProcessQtEvents(int milliseconds) {
  QElapsedTimer t;
  t.start();
  if (g_backend) g_backend->RefreshPictures();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } while (t.elapsed() < milliseconds);
}

}  // namespace host::qt
