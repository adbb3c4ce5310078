// Unit1: TForm1, the main window, with its commands and the line fonts.
#pragma once

#include "CardLayout.h"

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <array>

class BevelPanel;
class FontDialog;
class PrinterDevice;
class QCheckBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;
class TForm2;
class THKRuler;

// The main window: the toolbar, the two rulers round the ten line rows and
// the offset row, and the status line. Its controls are the live store of
// every line's enabled flag, X, Y and text and of the offset; the fonts live
// in the layout and are mirrored by the eleven font dialogs. Creating the
// window loads the layout from the settings file, destroying it saves it.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LineCount = TCardLayout::LineCount;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The About dialog the About command shows; created after this window.
    void setAboutDialog(TForm2 *dialog) { m_about = dialog; }
    // Where Print sends its page; the run's printer when none is set.
    void setPrinterDevice(PrinterDevice *device) { m_printer = device; }

    // The layout as the window holds it right now: the controls' values and
    // the fonts.
    TCardLayout currentLayout() const;
    const QString &settingsFileName() const { return m_settingsFileName; }

    void FormCreate();
    void FormDestroy();

    void SpeedButton1Click(); // Printer setup
    void SpeedButton2Click(); // Font setup
    void SpeedButton3Click(); // Print
    void SpeedButton4Click(); // About
    void SpeedButton5Click(); // Exit

    void font1Click();
    void font2Click();
    void font3Click();
    void font4Click();
    void font5Click();
    void font6Click();
    void font7Click();
    void font8Click();
    void fony9Click();
    void font10Click();

    BevelPanel *Panel1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    THKRuler *HKRuler1 = nullptr;
    QWidget *Panel2 = nullptr;
    THKRuler *HKRuler2 = nullptr;
    BevelPanel *Panel3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    // Row N's controls at index N - 1: CheckBoxN, hEditN, zEditN, the font
    // button (font1..font8, fony9, font10) and wEditN.
    std::array<QCheckBox *, LineCount> CheckBox{};
    std::array<QLineEdit *, LineCount> hEdit{};
    std::array<QLineEdit *, LineCount> zEdit{};
    std::array<QToolButton *, LineCount> fontButton{};
    std::array<QLineEdit *, LineCount> wEdit{};
    // FontDialog0 edits AllLinesFont, FontDialogN line N's font.
    std::array<FontDialog *, LineCount + 1> FontDialogs{};

protected:
    // Centres the window on its screen the first time it is shown.
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void buildToolbar();
    void buildWorkArea();
    void setTabOrder();
    void showLayout();
    void chooseLineFont(int n);
    PrinterDevice &printer();

    TCardLayout m_layout;
    QString m_settingsFileName;
    QPointer<TForm2> m_about;
    PrinterDevice *m_printer = nullptr;
    bool m_shownBefore = false;
};

// The window's caption and status line.
QString mainWindowCaption();
QString statusLineText();
// The main window's face, 宋体 9 pt, the Chinese desktop's own.
QFont mainWindowFont();
// The program's icon, on every window and in the desktop's window list.
QIcon programIcon();
