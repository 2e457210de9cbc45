#pragma once

#include "files/Resource_Data_Module.h"
#include "platform/Folders.h"
#include "ui/widgets/skin/Pictures.h"

#include <QString>

// Points the resource readers at a folder of the test's own for as long as it
// lives; what they kept from either folder is forgotten on both ends.
class ResourcesIn {
public:
    explicit ResourcesIn(const QString& folder) : m_previous(Platform::ResourcesFolder()) {
        Platform::SetResourcesFolder(folder);
        forget();
    }
    ~ResourcesIn() {
        Platform::SetResourcesFolder(m_previous);
        forget();
    }
    ResourcesIn(const ResourcesIn&) = delete;
    ResourcesIn& operator=(const ResourcesIn&) = delete;

private:
    static void forget() {
        Pictures::ForgetAll();
        Resource_Data_Module::ForgetAll();
    }
    QString m_previous;
};
