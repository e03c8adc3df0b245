// Constructs whose own handlers are still to be written: struct, union and enum bodies,
// typedefs, classes, namespaces and templates. Each is copied token by token as it stands (brackets balanced) so that the
// walk goes on after it.
#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealStructBody(TokenRange keyword, iterator /*end*/, int /*inTypedef*/) {
    return PassOver(keyword);
}

TokenRange CSrcReformer::DealUnionBody(TokenRange keyword, iterator /*end*/, int /*inTypedef*/) {
    return PassOver(keyword);
}

TokenRange CSrcReformer::DealEnumBody(TokenRange keyword, iterator /*end*/, int /*inTypedef*/) {
    return PassOver(keyword);
}

TokenRange CSrcReformer::DealTypedef(TokenRange keyword, iterator /*end*/) { return PassOver(keyword); }

TokenRange CSrcReformer::DealClass(TokenRange keyword, iterator /*end*/) { return PassOver(keyword); }

TokenRange CSrcReformer::DealNamespace(TokenRange keyword, iterator /*end*/) { return PassOver(keyword); }

TokenRange CSrcReformer::DealTemplate(TokenRange keyword, iterator /*end*/) { return PassOver(keyword); }

