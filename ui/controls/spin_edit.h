#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>

class QToolButton;

namespace tallywise {

// A numeric field: a line edit with an up arrow over a down arrow, each 17 pixels wide,
// inside its right end. The field holds a double, Position, and shows it rounded to a
// whole number. Typed text is read at once; leaving the field reads it once more and
// rewrites it. Up/Down, a wheel notch while focused and the arrows step by Increment;
// PageUp/PageDown and any of those with Ctrl step by PageSize. The arrows never take the
// keyboard focus. While MinValue and MaxValue are not both 0, every value is forced
// into the range between them. QAbstractSpinBox turns keys and wheel notches into
// stepBy calls; the arrows are tool buttons of the field's own, for their repeat pace
// and their focus rule.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Set in this order by a form: limits first, then the value they force.
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double Position READ Position WRITE setPosition)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // The field's value. Writing it forces the value into the limits, rewrites the text
    // and reads the rewritten text back, so the value becomes the whole number shown.
    double Position() const;
    void setPosition(double value);

    // The lower limit. Setting it raises MaxValue and Position to it where they are lower.
    double MinValue() const;
    void setMinValue(double value);

    // The upper limit. Setting it lowers MinValue to it where that is higher, then forces
    // Position into the limits. With both limits 0 the field has no limits.
    double MaxValue() const;
    void setMaxValue(double value);
    // False while both limits are 0: then the field takes any double.
    bool hasLimits() const;

    // The small step (Up, Down, a wheel notch, an arrow) and the large one (PageUp,
    // PageDown, any step with Ctrl held); fixed, the same for every field.
    static constexpr double Increment() { return 1; }
    static constexpr double PageSize() { return 10; }

    // The caret, selection and margins of the text, as a line edit offers them.
    int cursorPosition() const { return lineEdit()->cursorPosition(); }
    void setCursorPosition(int position) { lineEdit()->setCursorPosition(position); }
    void setSelection(int start, int length) { lineEdit()->setSelection(start, length); }
    QString selectedText() const { return lineEdit()->selectedText(); }
    QMargins textMargins() const { return lineEdit()->textMargins(); }

    // A step by key or wheel, in Increments: first reads the text as leaving does.
    void stepBy(int steps) override;

Q_SIGNALS:
    // Position took another value, by any way.
    void positionChanged();

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double limited(double value) const;
    // Position := value within the limits.
    void takePosition(double value);
    StepEnabled stepsWithinLimits() const;
    bool accepts(const QString& typed) const;
    void readTyped();
    void readAsLeaving();
    void setValue(double value);
    void rewriteText();
    void stepByArrow(int direction);
    void updateArrows();
    void layoutArrows();

    QToolButton* m_upButton;
    QToolButton* m_downButton;
    double m_position = 0;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_awayWithWindow = false;  // the focus went with the window's activation
    QString m_textAtFocus;
};

}  // namespace tallywise
