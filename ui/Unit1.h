#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace tallywise {
class AnchoredPanel;
class BitBtn;
class DriveComboBox;
class FileListBox;
class FolderTree;
class GripSplitter;
class LabeledEdit;
class SpeedButton;
class SpinEdit;
}  // namespace tallywise

// The one window: the folder region at the left, the file list in the middle and the
// naming options at the right. The controls hold all of its state.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    tallywise::FileListBox* files;
    tallywise::AnchoredPanel* Panel1;
    tallywise::GripSplitter* vg2Splitter2;
    tallywise::LabeledEdit* e_filter;
    tallywise::LabeledEdit* basename;
    tallywise::LabeledEdit* e_ext;
    tallywise::BitBtn* btn_prev;
    // Declared as the form declares it; the object is a CheckBox, whose access key (Alt+C)
    // focuses and toggles it and so raises its click, which a plain QCheckBox does not.
    QCheckBox* cb_ext;
    tallywise::SpinEdit* e_start;
    tallywise::SpinEdit* e_step;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    QLabel* Label3;
    tallywise::BitBtn* btn_selall;
    tallywise::AnchoredPanel* Panel2;
    tallywise::FolderTree* dir;
    tallywise::DriveComboBox* drive;
    tallywise::SpinEdit* numdigs;
    QLabel* Label4;
    tallywise::BitBtn* btn_apply;
    tallywise::SpeedButton* SpeedButton1;
    tallywise::BitBtn* btn_close;
    QTimer* Timer1;
    QLabel* l_sel;
    QLabel* Label5;
    tallywise::LabeledEdit* e_appstr;
    tallywise::SpeedButton* btn_about;

    void cb_extClick();
    void cb_extKeyPress(QChar key);
    void btn_prevClick();
    void btn_selallClick();
    void driveChange();
    void dirChange();
    void SpeedButton1Click();
    void btn_applyClick();
    void e_filterExit();
    void e_filterKeyPress(QChar key);
    void Timer1Timer();
    void filesClick();
    void btn_aboutClick();

    void RefreshFiles();
    void ShowSelCount();
    void UpdateExtEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFolderRegion();
    void createOptionsRegion();
    void setTabOrder();
    void bindEvents();
    void applyRootRule();
    void runEngine(bool apply);
    // Binds a handler so that it runs inside the error guard.
    template <typename Handler> auto guarded(Handler handler);
};

// The main window, set when it is created and valid until the program ends.
extern TForm1* Form1;
