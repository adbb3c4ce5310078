#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Character sets a font can be asked for, with the numbers the settings of
// fonts have always used.
enum TFontCharset : quint8
{
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
};

// Everything a font dialog remembers about its font.
struct FontDescription
{
    QString name = QStringLiteral("宋体");
    int size = 9; // whole points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color; // invalid: the system's window-text colour
    TFontCharset charset = GB2312_CHARSET;

    friend bool operator==(const FontDescription &, const FontDescription &) = default;
};

// A modal font dialog that keeps its full font description for as long as it
// lives: it opens on it, OK replaces it with the user's choice and Cancel
// leaves it alone. It lists the display's font families and the Windows faces
// that stand for them, their styles, sizes (not limited), the effects group
// (strike-out, underline, colour) and the character sets the chosen family
// covers. A face name needs not be installed.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontDialog(QWidget *owner = nullptr);
    ~FontDialog() override;

    const FontDescription &description() const { return m_description; }
    void setDescription(const FontDescription &description) { m_description = description; }
    QString faceName() const { return m_description.name; }
    void setFaceName(const QString &name) { m_description.name = name; }
    int size() const { return m_description.size; }
    void setSize(int points) { m_description.size = points; }

    // The colour to show and keep when the description holds none.
    static QColor windowTextColor();

    // Shows the dialog modally on the current description. True on OK, which
    // keeps the choice; false on Cancel, which changes nothing.
    bool execute();

    // Reads the controls: what OK would keep (the description itself before
    // the dialog was first opened).
    FontDescription chosen() const;

    // Colours the colour box offers, with their names.
    static const QList<QPair<QColor, QString>> &standardColors();
    static QString charsetName(TFontCharset charset);

private:
    void build();
    void showDescription(const FontDescription &d);
    void faceEdited(const QString &text);
    QListWidgetItem *faceItem(const QString &name) const;
    void selectFace(QListWidgetItem *item);
    QString familyOf(const QString &face) const;
    void faceSelected();
    void styleSelected();
    void sizeEdited(const QString &text);
    void sizeSelected();
    void fillCharsets(const QString &face, TFontCharset current);
    void selectColor(const QColor &color);
    void updateSample();
    void updateOk();
    int styleIndex() const;

    FontDescription m_description;
    QLineEdit *m_faceEdit = nullptr;
    QListWidget *m_faceList = nullptr;
    QLineEdit *m_styleEdit = nullptr;
    QListWidget *m_styleList = nullptr;
    QLineEdit *m_sizeEdit = nullptr;
    QListWidget *m_sizeList = nullptr;
    QCheckBox *m_strikeOut = nullptr;
    QCheckBox *m_underline = nullptr;
    QComboBox *m_color = nullptr;
    QComboBox *m_charset = nullptr;
    QLabel *m_sample = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_updating = false;
};
