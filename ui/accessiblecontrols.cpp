/*
 * Gives Qt's accessibility layer its view of the painted controls through a factory that matches
 * class names. A label's role and actions follow isClickable at the time of each query.
 */
#include "ui/accessiblecontrols.h"

#include "ui/labelcontrol.h"
#include "ui/shapecontrol.h"

#include <QAccessibleWidget>

namespace {

class AccessibleLabel : public QAccessibleWidget {
  public:
    explicit AccessibleLabel(LabelControl* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override {
        return label()->isClickable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QStringList actionNames() const override {
        if (!label()->isClickable()) return QAccessibleWidget::actionNames();
        return {pressAction()};
    }

    void doAction(const QString& actionName) override {
        // Clickability is checked again here, since a caller can ask for an action that
        // actionNames did not list.
        if (actionName == pressAction() && label()->isClickable()) label()->press();
    }

  private:
    LabelControl* label() const { return static_cast<LabelControl*>(widget()); }
};

QAccessibleInterface* describe(const QString& className, QObject* object) {
    if (className == QLatin1String("LabelControl"))
        return new AccessibleLabel(static_cast<LabelControl*>(object));
    if (className == QLatin1String("ShapeControl"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void installAccessibleControls() {
    // The static's initialiser runs once, so later calls install no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
}
