// cwHyperLink: TcwHyperLink, the hyperlink label control.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QEnterEvent;

// One line of text styled as a link. A left press asks the desktop to open
// its URL (a web address or a mailto: link). The label has no window of its
// own and never takes the keyboard focus; it sizes itself to its caption at
// every paint: the text plus 3 pixels left and right, 1 above and below.
class TcwHyperLink : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QColor LinkColor READ LinkColor)

public:
    // What a new label shows and opens until it is given its own target.
    static const QString DefaultURL;

    explicit TcwHyperLink(QWidget *owner = nullptr);
    ~TcwHyperLink() override;

    // Blue until the link has been opened, fuchsia from then on.
    QColor LinkColor() const { return m_linkColor; }

    QString URL() const { return m_url; }
    void setURL(const QString &url);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    // Empty until set; the label then draws in the default face.
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name);

    // The drawing font and its current colour: red under the pointer,
    // LinkColor otherwise.
    const QFont &drawingFont() const { return m_font; }
    QColor fontColor() const { return m_fontColor; }

    // Being edited in a form designer: a press then opens nothing.
    bool designing() const { return m_designing; }
    void setDesigning(bool designing) { m_designing = designing; }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QColor m_linkColor;
    QString m_url;
    QString m_caption;
    QColor m_color = QColor(0, 0, 0);
    QString m_fontName;

    QFont m_font;
    QColor m_fontColor;
    bool m_designing = false;
};
