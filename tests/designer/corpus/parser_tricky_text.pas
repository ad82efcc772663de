unit exprparse;

{ Parser for the little expression language of the report writer.
  Braces in strings: '{' and '}' must not confuse anybody, and neither must
  a marker look-alike such as {@LMX or @LMX_HEAD_BEGIN written without a brace. }

{$mode objfpc}{$H+}

interface

uses
  SysUtils, zvl_base, zvl_main, zvl_form, zvl_label, zvl_edit;

type
  TExprForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: ExprForm}
    edtExpr: TzvlEdit;
    lblValue: TzvlLabel;
    {@LMX_HEAD_END: ExprForm}
    (* The old field list, kept for reference:
       { edtOld: TzvlEdit; }
       end of the old list *)
  public
    procedure AfterCreate; override;
  end;

const
  OpenBrace = '{';
  CloseBrace = '}';
  GhostMarker = '{@LMX_HEAD_BEGIN: Ghost}';
  LowerMarker = '{@lmx_head_begin: ExprForm}';
  SpacedMarker = '{ @LMX_BODY_BEGIN: ExprForm }';
  Quotes = 'It''s a ''{'' brace';
  Codes = #123#64'LMX_'#125;

{@LMX_NEWFORM_DECL}

implementation

// The new-form marker lives below; this comment only talks about it.
// A brace in a line comment: { is not an opening here.

{@LMX_NEWFORM_IMPL}

function Tokenise(const S: string): TStringArray;
begin
  Result := S.Split([' ', '{', '}', '(', ')']);  { split at braces }
end;

procedure TExprForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: ExprForm}
  Name := 'ExprForm';
  SetPosition(100, 100, 420, 90);
  WindowTitle := 'Expression {beta}';
  IconName := '';
  BackGroundColor := $80000001;

  edtExpr := TzvlEdit.Create(self);
  with edtExpr do
  begin
    Name := 'edtExpr';
    SetPosition(8, 8, 404, 24);
    Text := '{1 + 2} * 3';
  end;

  lblValue := TzvlLabel.Create(self);
  with lblValue do
  begin
    Name := 'lblValue';
    SetPosition(8, 40, 404, 19);
    Text := '} = ?';
  end;

  {@LMX_BODY_END: ExprForm}
end;

end.
