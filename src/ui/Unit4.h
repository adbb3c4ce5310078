// Unit4: TForm2, the About dialog.
#pragma once

#include <QDialog>

class BevelPanel;
class JpegPicture;
class QKeyEvent;
class QLabel;
class QPushButton;
class TcwHyperLink;

// The About dialog: the logo, the product name and version, a credit banner,
// three links and OK. One instance serves the whole run, so the links keep
// their visited colour from one showing to the next.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    BevelPanel *Panel1;
    JpegPicture *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QPushButton *OKButton;
    TcwHyperLink *cwHyperLink1;
    TcwHyperLink *cwHyperLink2;
    JpegPicture *Image1;
    TcwHyperLink *cwHyperLink3;

    void setVisible(bool visible) override;

public slots:
    void OKButtonClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void completeContents();

    bool m_placed = false;
};
