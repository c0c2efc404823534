#include "ui/controls/accessibility/accessible_controls.h"

#include "ui/controls/accessibility/announcer.h"
#include "ui/controls/anchored_panel.h"
#include "ui/controls/grip_splitter.h"
#include "ui/controls/spin_edit.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include <limits>

namespace tallywise {

namespace {

// The field's value as a spin button gives it. With no limits the field holds any double.
class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(SpinEdit* field)
        : QAccessibleWidget(field, QAccessible::SpinBox) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return field()->Position(); }
    void setCurrentValue(const QVariant& value) override { field()->setPosition(value.toDouble()); }
    QVariant minimumValue() const override
    {
        return field()->hasLimits() ? field()->MinValue() : std::numeric_limits<double>::lowest();
    }
    QVariant maximumValue() const override
    {
        return field()->hasLimits() ? field()->MaxValue() : std::numeric_limits<double>::max();
    }
    QVariant minimumStepSize() const override { return SpinEdit::Increment(); }

private:
    SpinEdit* field() const { return static_cast<SpinEdit*>(widget()); }
};

bool IsPlainWindow(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->isWindow() &&
        widget->metaObject()->superClass() == &QWidget::staticMetaObject;
}

// Qt asks for each class of the object's chain, most derived first; only the first is
// answered here, so a subclass with an interface of its own keeps it.
QAccessibleInterface* ControlInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* field = qobject_cast<SpinEdit*>(object))
        return new AccessibleSpinEdit(field);
    if (auto* splitter = qobject_cast<GripSplitter*>(object))
        return new QAccessibleWidget(splitter, QAccessible::Splitter);
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    if (auto* panel = qobject_cast<AnchoredPanel*>(object))
        return new QAccessibleWidget(panel, QAccessible::Pane);
    if (IsPlainWindow(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ControlInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tallywise
