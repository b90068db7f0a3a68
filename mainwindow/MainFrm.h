#pragma once

#include "link/CommIndicator.h"
#include "link/DeviceLink.h"
#include "mainwindow/DisabledScope.h"
#include "params/ConfigPanel.h"
#include "params/PresetTables.h"
#include "platform/DesignData.h"
#include "platform/FormTimer.h"
#include "platform/InputGuard.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>

class C_Button;
class C_ComboBox;
class C_FlagBar;
class C_Option;
class C_OptionEx;
class C_ProgressBar;
class C_ScrollBar;
class QFrame;
class QLabel;
class QScrollBar;
class TextBox;

// The program's one working window, in the full (MainFormType 1) or the
// compact layout (any other value). Both layouts are this one class; they
// differ only in their design data. The implementation is split by subject:
// controls and pages, channel boxes, presets, loading, link, transfers, live
// edits, switches, settings file and window frame.
class MainFrm : public QWidget, public ConfigPanel {
    Q_OBJECT
public:
    explicit MainFrm(int formType, QWidget* parent = nullptr);
    ~MainFrm() override;

    int FormType() const { return formType_; }
    bool IsBig() const { return formType_ == 1; }
    const DesignData& Design() const { return design_; }
    static QString LayoutResource(int formType);

    // --- Preset tables and selectors ---
    PresetTables Presets;

    // --- Controls ---
    QLabel* Label4 = nullptr;  // link status
    QLabel* Label5 = nullptr;  // banner
    C_ComboBox* C_ComboBox1 = nullptr;  // music presets
    C_ComboBox* C_ComboBox2 = nullptr;  // microphone presets
    C_ComboBox* C_ComboBox3 = nullptr;  // effect programs
    std::array<C_Option*, 2> C_Option1{};  // page buttons EQ, EL
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    std::array<C_ScrollBar*, 16> C_ScrollBar7{};  // top row, two pages
    C_FlagBar* C_FlagBar2 = nullptr;              // "EFF In C"
    C_FlagBar* C_FlagBar3 = nullptr;              // "SUB Invert"
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    std::array<C_ScrollBar*, 9> C_ScrollBar1{};   // microphone row
    std::array<C_ScrollBar*, 8> C_ScrollBar3{};   // echo row
    std::array<C_ScrollBar*, 10> C_ScrollBar2{};  // echo-and-reverb row
    std::array<QLabel*, 5> Picture{};             // caption strips Picture1..Picture5, index 0..4
    std::array<C_ScrollBar*, 3> C_ScrollBar4{};   // channel volumes
    std::array<TextBox*, 9> Text1{};              // channel setting boxes
    std::array<QScrollBar*, 9> VScroll1{};        // their spin bars
    std::array<QLabel*, 9> Label1{};
    std::array<QLabel*, 3> Label2{};
    std::array<C_OptionEx*, 11> C_OptionEx1{};    // key selector
    std::array<C_OptionEx*, 3> C_OptionEx2{};     // input selection
    C_FlagBar* C_FlagBar1 = nullptr;              // exciter
    std::array<C_OptionEx*, 3> C_OptionEx3{};     // mute, lock, reset
    std::array<C_Button*, 4> C_Button1{};         // read, write, load, save
    C_ProgressBar* C_ProgressBar1 = nullptr;

    // --- Timers ---
    FormTimer Timer2{15, true};         // receive poll
    FormTimer TimeOuter{1000, false};   // reply time-out
    FormTimer Timer3{5000, true};       // keep-alive sync byte
    FormTimer Timer4{4000, false};      // keep-alive watchdog
    FormTimer CommConnect{100, false};  // connection search
    FormTimer Timer1{300, false};       // key selector back to neutral

    // --- The link with the processor (after the timers it drives) ---
    DeviceLink Link{LinkTimers{Timer2, TimeOuter, Timer3, Timer4, CommConnect}};
    bool Connected() const { return Link.Connected; }
    bool SendCommand(short replyMode, unsigned char replyLen, int operation, int group, unsigned char row,
                     unsigned char parameter, unsigned char value, bool pauseIfZero = false)
    {
        return Link.SendCommand(replyMode, replyLen, operation, group, row, parameter, value, pauseIfZero);
    }
    // The key selector back on its neutral step, raising nothing.
    void ShowNeutralKey();

    // --- Pages ---
    void ShowOutputPage(int Page);
    void ShowEffectPage(int EffType);
    void C_Option1_Click(int Index);

    // --- Channel setting boxes ---
    void Text1_Change(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void ValidateTextPair(int Index) override;
    void VScroll1_Change(int Index) override;
    static QString ProgramName(int channel, int value);
    // The number Enter applies from a volume box.
    int AppliedNumber(int index);

    // --- Showing and resetting presets ---
    void ShowModeValues() override;
    void ResetToDefaults();

    // --- Holding the controls' input (transfers, preset rows, the mute) ---
    WindowHold Hold{this};
    bool IsHeld() const { return Hold.IsHeld(); }

    // --- Bulk transfers ---
    void ReadAllFromDevice();
    void WriteAllToDevice();
    void SendCurrentModes();
    // The Tag of the control bound to `column` of `table`: the column's parameter number.
    QString ColumnTag(PresetTable table, int column) const;
    // Connects the four transfer buttons (READ, UPLOAD, RECALL, SAVE).
    void ConnectTransfers();

    // --- Live parameter edits ---
    void C_ScrollBar7_Scroll(int Index);
    void C_ScrollBar1_Scroll(int Index);
    void C_ScrollBar3_Scroll(int Index);
    void C_ScrollBar2_Scroll(int Index);
    void C_FlagBar2_Click();
    void C_FlagBar3_Click();
    void C_ScrollBar4_Scroll(int Index);
    void C_ComboBox1_Click(int& E_Index);
    void C_ComboBox2_Click(int& E_Index);
    void C_ComboBox3_Click(int& E_Index);

    // --- Switches, key selector and transfer buttons ---
    void C_OptionEx3_Click(int Index);
    void C_OptionEx2_Click(int Index);
    void C_OptionEx1_Click(int Index);
    void Timer1_Timer();
    void C_FlagBar1_Click();
    void C_Button1_Click(int Index);

    // --- Settings file (what the file reads from and puts back into the window) ---
    QWidget* Window() override { return this; }
    PresetTables& Tables() override { return Presets; }
    bool InputOption(int item) const override;
    void SetInputOption(int item, bool on) override;
    bool Exciter() const override;
    void SetExciter(bool on) override;
    bool MuteLock(int item) const override;
    void SetMuteLock(int item, bool on) override;
    int ChannelSetting(int index) const override;
    int ChannelSettingMax(int index) const override;
    void SetChannelSetting(int index, int value) override;
    void SetChannelText(int index, const QString& text) override;

    // --- Window frame: drag, log key, exit ---
    QPoint DragStart;
    bool Dragging = false;
    void Form_KeyPress(int KeyAscii);
    void Form_MouseDown();
    void Form_MouseMove();
    void Form_MouseUp();
    void Form_QueryUnload(int& Cancel);
    void Form_Unload();
    CommIndicator* LogWindow() const { return commIndicator_; }
    // The pointer's position on the screen, in pixels; tests feed their own.
    std::function<QPoint()> GetCursorPos;
    // A close asked for while the window is busy waits for it to be idle.
    FormTimer CloseWhenIdle{50, false};

    // A run-time layout constant of this layout, in twips.
    int Layout(const QString& name) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    QLabel* BuildLabel(const QString& name, QWidget* parent);
    void BuildControls();
    void BuildFaderRows();
    void BuildChannelColumn();
    void BuildBottomBar();
    void BuildStrips();
    void Form_Load();
    // Each subject connects the control events it handles.
    void ConnectLink();
    void ConnectLiveEdits();
    void ConnectSwitches();
    void ConnectFrame();

    int formType_;
    DesignData design_;
    QPixmap skin_;
    QPointer<CommIndicator> commIndicator_;
    // Holds the operator's input while a command waits for its reply.
    InputGuard inputGuard_;
};
