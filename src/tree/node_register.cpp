#include <cstdlib>

#include "model/node_look.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

// Marks an account name that must be made unique once the item's ix is known.
const std::string kAutoIdMark = "[autoID=?] ";

// True when at least one item that is not a link already carries `text`.
bool hasNonLinkHolder(Store& store, const std::string& text) {
    int sx = store.sx_string2sx(text);
    if (sx <= 0) return false;
    store.sx_sx2ixe(sx);
    std::vector<int32_t> users = store.ixeList().values();
    for (int32_t ix : users) {
        std::optional<ItemRow> row = store.readItemRow(ix);
        if (row && row->tx > 0) return true;
    }
    return false;
}

}  // namespace

bool TreeLoader::node_register(TreeNode* prior, TreeNode* node, bool before, int type) {
    m_hooks->setEdited();
    if (type <= 0) {
        m_ui.message("type<=0 in node_register, cancel");
        return false;
    }
    std::string text = node->text();
    int signedType = type;
    if (type == typeFromText) {
        signedType = m_types.tx_string2IconID(text);
        text = m_types.tx_cutTxChars(text, true);
    }
    bool unique = (signedType == txMoneyDir && m_hooks->accountNameExists(text)) ||
                  (signedType == txMoney && hasNonLinkHolder(m_store, text));
    if (unique) text = kAutoIdMark + text;

    store::Batch batch(m_store);
    int32_t ix = registerItem(node, signedType, text);
    if (ix <= 0) return false;
    int32_t parentIx = node->parent() ? node->parent()->data() : 0;
    using Place = Store::ChildPlace;
    // A missing neighbour is reported by the store; the caller checks the list afterwards.
    m_store.childListInsert(parentIx, ix,
                            !prior   ? Place::Front
                            : before ? Place::Before
                                     : Place::After,
                            prior ? prior->data() : 0);
    if (!batch.commit()) return false;

    m_registry.add(ix, node);
    TreeNode* previous = node->previousSibling();
    int id = std::abs(signedType);
    m_hooks->itemCreated({ix, parentIx, previous ? previous->data() : 0,
                          m_types.tx_tx2TxChars(id, signedType < 0, true) + node->text()});
    return true;
}

// Writes the row and gives the node its ix and look; the ix, or -1.
int32_t TreeLoader::registerItem(TreeNode* node, int signedType, std::string text) {
    int id = std::abs(signedType);
    int sx = id == txBlankLine ? 0 : m_store.sx_putString(text);
    IxRec& rec = m_store.ixRec();
    rec.px = node->parent() ? node->parent()->data() : 0;
    rec.tx = signedType;
    rec.sx = sx;
    int ix = m_store.ix_New();
    if (ix < 0) return -1;
    rec.ix = ix;
    if (text.rfind(kAutoIdMark, 0) == 0) {
        text = "[autoID==" + std::to_string(ix) + "] " + text.substr(kAutoIdMark.size(), 255);
        int newSx = m_store.sx_replaceString(sx, text, false);
        if (newSx <= 0) return -1;
        if (newSx != sx && m_store.ix_Read(ix)) {
            m_store.ixRec().sx = newSx;
            m_store.ix_Write();
        }
        sx = newSx;
    }
    // Every new account's name is taken from now on, prefixed or not.
    if (signedType == txMoneyDir) m_hooks->accountNameAdded(text, sx);
    m_tree.setData(node, ix);
    NodeLook look = nodeLook(signedType, id == txBlankLine ? "" : text, m_icons);
    m_tree.setText(node, look.text);
    m_tree.setLook(node, look.image, look.selectedImage, look.overlay);
    return ix;
}

}  // namespace quib
