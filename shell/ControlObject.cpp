// The control object: in-place activation of the main form and its stored properties.
#include "shell/ControlObject.h"

#include "shell/rezovezImpl1.h"

#include <QVBoxLayout>

using namespace com;

TrezovezImpl::TrezovezImpl() = default;

TrezovezImpl::~TrezovezImpl() {
    InPlaceDeactivate();
}

void* TrezovezImpl::findInterface(const Guid& iid) {
    if (iid == IID_IOleInPlaceActivation)
        return static_cast<IOleInPlaceActivation*>(this);
    if (iid == IID_IPersistStreamInit)
        return static_cast<IPersistStreamInit*>(this);
    return nullptr;
}

HRESULT TrezovezImpl::InPlaceActivate(QWidget* parentWindow) {
    if (!parentWindow)
        return E_POINTER;
    if (m_form)
        return m_form->parentWidget() == parentWindow ? S_OK : E_UNEXPECTED;
    try {
        m_form = new Trezovez(parentWindow);
        QLayout* layout = parentWindow->layout();
        if (!layout) {
            layout = new QVBoxLayout(parentWindow);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        layout->addWidget(m_form);
        if (m_stored)
            m_form->ApplyStoredProperties(*m_stored);
        m_form->show();
    } catch (...) {
        delete m_form;
        return E_FAIL;
    }
    return S_OK;
}

HRESULT TrezovezImpl::InPlaceDeactivate() {
    delete m_form;
    return S_OK;
}

QWidget* TrezovezImpl::Window() {
    return m_form;
}

HRESULT TrezovezImpl::InitNew() {
    m_stored.reset();
    return S_OK;
}

HRESULT TrezovezImpl::Load(const QByteArray& stream) {
    std::optional<platform::StreamedObject> stored = platform::readStreamedObject(stream);
    if (!stored)
        return E_FAIL;
    m_stored = std::move(stored);
    if (m_form) {
        try {
            m_form->ApplyStoredProperties(*m_stored);
        } catch (...) {
            return E_FAIL;
        }
    }
    return S_OK;
}
