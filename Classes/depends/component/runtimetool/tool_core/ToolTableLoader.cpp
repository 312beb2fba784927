// Loading a tool table into a shelf: one tool per row, configured, placed on its page and registered.
#include "depends/component/runtimetool/tool_core/ToolTableLoader.h"

#include <vector>

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_core/ToolTable.h"

// Builds the shelf first and fills it row by row, so a failed read still returns a configured,
// empty shelf. Each row becomes a tool that is placed on its page, given its bean, registered with
// the router and finally shown to the caller's hook.
ToolPageControl* ToolTableLoader::loadTools(const std::string& path, float height, float marginBottom,
                                            const Hooks& hooks) {
    ToolPageControl* shelf = ToolPageControl::create(height);
    shelf->setMarginBottom(marginBottom);
    shelf->setPageChaneCallback(hooks.pageChange);
    std::vector<ToolRecord> records;
    if (!ToolTable::read(path, &records)) {
        return shelf;
    }
    ToolManager* router = ToolManager::getInstance();
    // Row order matters for pages past the end: with pages 1, 5, 5 the first 5 creates page 2 and
    // the second creates page 3, as index 4 is still beyond the last page.
    for (const ToolRecord& record : records) {
        Tool* tool = makeTool(record);
        if (!tool) {
            continue;
        }
        // Page 0 or below goes on the first page; a page beyond the last makes one new page.
        shelf->addTool(tool, record.page > 0 ? record.page - 1 : -1);
        // The record is const, so the model is set on a copy of its bean.
        ToolBean bean = record.bean;
        bean.model.reset(hooks.model);
        tool->setLogicData(bean);
        router->registerTool(tool);
        // The hook is optional, and calling an empty std::function would throw.
        if (hooks.toolAdded) {
            hooks.toolAdded(tool);
        }
    }
    return shelf;
}

Tool* ToolTableLoader::makeTool(const ToolRecord& record) {
    Tool* tool = Tool::create(record.defaultImg, record.selectImg, record.useImg);
    if (!tool) {
        return nullptr;
    }
    tool->setToolTag(record.tag);
    tool->setDragPoint(record.dragPoint);
    tool->setResponsePoint(record.responsePoint);
    tool->setActionPoint(record.actionPoint);
    ToolManager* router = ToolManager::getInstance();
    // The tool stores the codes the router returns for these names, not the names themselves.
    tool->setDefaultState(router->addDefaultEffect(record.defaultEffect));
    tool->setBeforeState(router->addBeforeEffect(record.beforeEffect));
    tool->setUsingState(router->addUsingEffect(record.usingEffect));
    tool->setAfterState(router->addAfterEffect(record.afterEffect));
    tool->setClickState(router->addClickEffect(record.clickEffect));
    tool->setLogicCode(router->addLogic(record.logic));
    for (const auto& [key, value] : record.config) {
        tool->insertConfigData(key, value);
    }
    return tool;
}
