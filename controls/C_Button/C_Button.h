#pragma once

#include "controls/common/FaceStack.h"
#include "controls/common/SkinnedControl.h"
#include "controls/hook/HookOwner.h"
#include "controls/hook/WindowHook.h"

class QLabel;

// The picture push button: a large capsule (ButtonIndex 0, 63 x 26) or a
// small rounded rectangle (ButtonIndex 1, 43 x 23), each with a normal,
// hover and pressed face, and a caption on top. Click comes at the end of
// every press, wherever the pointer is then; MouseEnter and MouseLeave come
// from watching the button's own messages.
class C_Button : public SkinnedControl, public HookOwner {
    Q_OBJECT
public:
    explicit C_Button(QWidget* parent = nullptr);
    ~C_Button() override;

    // The hook's callback: the first pointer move after each leave is an
    // entry, and asks for the next leave.
    void zSubclass_Proc(bool bBefore, bool& bHandled, qint32& lReturn, QWidget*& lng_hWnd, qint32& uMsg,
                        qint32& wParam, qint32& lParam) override;

    // The look: 0 normal, 1 hover, 2 pressed; any higher value shows no face.
    // Write only, as the host sees it; not persisted.
    void setState(int value);

    QString Caption() const;
    void setCaption(const QString& value);

    // The face set: 0 large, 1 small.
    int ButtonIndex() const { return ButtonIndex_; }
    void setButtonIndex(int value);

    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    // The skin picture of face `index` (ButtonIndex x 3 + State).
    static QString FaceResource(int index);
    static constexpr int FaceCount = 6;

    const FaceStack& Faces() const { return Image1; }
    const QLabel& CaptionLabel() const { return *Label1; }

signals:
    void MouseEnter();
    void MouseLeave();
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SizeToFace();
    void ShowState();
    void StartLeaveTracking(QWidget* hWnd);
    void StartHoverTracking();
    static quint8 CheckedButtonIndex(long value);

    quint8 ButtonIndex_ = 0;
    quint8 State = 0;
    bool MouseIsDown = false;
    bool MouseInside = false;
    bool CanTrack = false;
    bool TrackViaUser32 = false;

    FaceStack Image1{this};
    QLabel* Label1 = nullptr;
    WindowHook hook_{this};
};
